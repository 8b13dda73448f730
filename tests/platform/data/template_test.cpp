/*
 * Enters JSON templates in the fixture's `files`, loads them through `resources`, instantiates
 * them in a scene and checks the objects that come out. The largest test sets a JSON tree against
 * one that BuildTurretInCode assembles through the scene API; ExpectSameTree walks both in step
 * and hands each pair of probes to ExpectSameProbe. References into the tree are compared as paths
 * below each copy's root, because the two copies consist of different objects. Tests that load a
 * template first enter the files it names. The last test skips files and calls ApplyFields
 * directly on a component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content_fixture.h"
#include "platform/core/template.h"
#include "platform/data/apply_fields.h"

namespace content_test {
namespace {

using platform::Quat;
using platform::Template;

// The two ids differ so that a test can tell an override from an inherited value: where Turret
// nests this template as Ammo, the root's 5 becomes 9 while Trail keeps its 6.
constexpr const char* kBullet = R"({
  "components": [{"type": "Marker", "id": 5}],
  "children": [{"name": "Trail", "components": [{"type": "Marker", "id": 6}]}]
})";

// The root's probe refers to Body and Gun, which come later in the text, so its references can
// only be resolved once the children exist. Values come in several spellings: layers by name and
// by number, rotation as one number and as three, tint as a hex string and as an array.
constexpr const char* kTurret = R"({
  "name": "Turret", "tag": "Player", "layer": "Enemies",
  "transform": {"position": [1, 2], "rotation": 90, "scale": [2, 3]},
  "components": [
    {"type": "Probe", "count": 7, "speed": 0.5, "on": true, "label": "turret", "offset": [3, 4],
     "point": [1, 2, 3], "tint": "#ff800080", "mask": ["Ground", "Platform"], "mode": "Fly",
     "jump": "LeftArrow", "target": "Body/Gun", "marker": "Body", "spawn": "Bullet", "sprite": "coin_0",
     "clip": "shot", "controller": "turret_anim", "counts": [1, 2, 3], "points": [".", "Body", "Body/Gun"],
     "modes": ["Run", 2], "path": [[0, 0], [1.5, 1]], "markers": ["Body/Gun", "Body"],
     "spawns": ["Bullet", null], "names": ["a", "b"]}
  ],
  "children": [
    {"name": "Body", "transform": {"position": [0, 1, 0]}, "components": [{"type": "Marker", "id": 1}],
     "children": [
       {"name": "Gun", "layer": 10, "transform": {"rotation": [0, 180, 0]},
        "components": [{"type": "Marker", "id": 2, "enabled": false}]}
     ]},
    {"template": "Bullet", "name": "Ammo", "active": false, "transform": {"position": [5, 0]},
     "components": [{"type": "Marker", "id": 9}, {"type": "Probe", "count": 3, "tint": [0, 0, 1]}]}
  ]
})";

// The same tree as kTurret, made by hand.
void BuildTurretInCode(SceneObject& root, const TemplateRef& bullet, const SpriteRef& coin) {
    platform::Scene& scene = root.GetScene();
    platform::Layers& layers = scene.GetEngine().GetLayers();
    root.SetName("Turret");
    root.SetTag("Player");
    root.SetLayer(layers.NameToLayer("Enemies"));
    // The JSON gives two numbers for position and scale, so the missing z has to come out as 0 for
    // the position but 1 for the scale. Its single rotation number, 90, is a turn about z.
    root.GetTransform().SetLocalPosition({1, 2, 0});
    root.GetTransform().SetLocalRotation(Quat::Euler(0, 0, 90));
    root.GetTransform().SetLocalScale({2, 3, 1});
    // Added now but filled in last: its target, points and markers need objects that are only
    // created below. The reference must therefore stay good while the rest of the tree is built.
    auto& probe = root.AddComponent<Probe>();

    SceneObject& body = scene.CreateObject("Body", &root);
    body.GetTransform().SetLocalPosition({0, 1, 0});
    auto& bodyMarker = body.AddComponent<Marker>();
    bodyMarker.id = 1;
    SceneObject& gun = scene.CreateObject("Gun", &body);
    gun.SetLayer(10);
    gun.GetTransform().SetLocalRotation(Quat::Euler(0, 180, 0));
    auto& gunMarker = gun.AddComponent<Marker>();
    gunMarker.id = 2;
    gunMarker.SetEnabled(false);

    // Ammo is the Bullet template and its overrides written out flat. The outer Marker entry
    // changes Bullet's own marker from 5 to 9 instead of adding a second one, Trail is carried
    // over, and the Probe, which Bullet lacks, comes after the Marker. ExpectSameTree pairs
    // behaviours by index, so that order counts.
    SceneObject& ammo = scene.CreateObject("Ammo", &root);
    ammo.AddComponent<Marker>().id = 9;
    SceneObject& trail = scene.CreateObject("Trail", &ammo);
    trail.AddComponent<Marker>().id = 6;
    ammo.GetTransform().SetLocalPosition({5, 0, 0});
    auto& ammoProbe = ammo.AddComponent<Probe>();
    ammoProbe.count = 3;
    // The JSON tint has three numbers here, so alpha is expected to default to 1.
    ammoProbe.tint = {0, 0, 1, 1};
    ammo.SetActive(false);

    probe.count = 7;
    probe.speed = 0.5f;
    probe.on = true;
    probe.label = "turret";
    probe.offset = {3, 4};
    probe.point = {1, 2, 3};
    // "#ff800080" reads as red, green, blue, alpha: ff is 255/255 = 1, 80 is 128/255, 00 is 0, and
    // the last 80 makes alpha 128/255. ExpectSameProbe compares tints with EXPECT_EQ, so the same
    // quotients are written here rather than rounded decimals.
    probe.tint = {1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f};
    probe.mask = layers.GetMask({"Ground", "Platform"});
    probe.mode = Mode::Fly;
    probe.jump = Key::Left;
    probe.target = &gun;
    probe.marker = &bodyMarker;
    probe.spawn = bullet;
    probe.sprite = coin;
    probe.clip = {"shot"};
    probe.controller = {"turret_anim"};
    probe.counts = {1, 2, 3};
    probe.points = {&root, &body, &gun};
    // The JSON list is ["Run", 2]: an enum may be given by name or by number, and 2 has to mean
    // Mode::Fly for the trees to match.
    probe.modes = {Mode::Run, Mode::Fly};
    probe.path = {{0, 0}, {1.5f, 1}};
    // The JSON names objects, "Body/Gun" and "Body", and each path must yield the Marker on that
    // object, in the order listed. Gun's marker is disabled and must be found all the same.
    probe.markers = {&gunMarker, &bodyMarker};
    // A null in the JSON list keeps its place as an empty entry, so the list has two elements, not
    // one.
    probe.spawns = {bullet, nullptr};
    probe.names = {"a", "b"};
}

// Where `target` sits below `root`, so references in two copies can be compared.
std::string PathBelow(const SceneObject* root, const SceneObject* target) {
    if (!target) return "<none>";
    std::string path;
    // Climbs from the target and puts each name in front, so Gun gives "./Body/Gun" and the root
    // itself ".". A target outside the tree never meets `root` and collects names up to the top: a
    // reference that strayed into the other copy would give "./Turret/Body/Gun" and so fail the
    // comparison.
    for (const SceneObject* o = target; o && o != root; o = o->Parent())
        path = "/" + o->Name() + path;
    return "." + path;
}

// A behaviour is identified by the object that carries it. That is enough for the turret tree,
// where no object has more than one Marker.
std::string PathOf(const SceneObject* root, const Behaviour* b) {
    return b ? PathBelow(root, &b->Object()) : "<none>";
}

// Rotations are set as quaternions and read back as Euler angles, which can leave small rounding
// differences, hence the tolerance.
void ExpectSameVec3(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

// `ra` and `rb` are the roots of the two copies and serve only to turn references into paths.
// Templates and sprites are compared directly instead, since both copies should hold the same
// shared resource.
void ExpectSameProbe(const SceneObject* ra, const Probe& a, const SceneObject* rb, const Probe& b) {
    const std::string at = PathBelow(ra, &a.Object());
    EXPECT_EQ(a.count, b.count) << at;
    EXPECT_EQ(a.speed, b.speed) << at;
    EXPECT_EQ(a.on, b.on) << at;
    EXPECT_EQ(a.label, b.label) << at;
    EXPECT_EQ(a.offset, b.offset) << at;
    EXPECT_EQ(a.point, b.point) << at;
    EXPECT_EQ(a.tint, b.tint) << at;
    EXPECT_EQ(a.mask, b.mask) << at;
    EXPECT_EQ(a.mode, b.mode) << at;
    EXPECT_EQ(a.jump, b.jump) << at;
    EXPECT_EQ(PathBelow(ra, a.target.Get()), PathBelow(rb, b.target.Get())) << at;
    EXPECT_EQ(PathOf(ra, a.marker.Get()), PathOf(rb, b.marker.Get())) << at;
    EXPECT_EQ(a.spawn, b.spawn) << at;
    EXPECT_EQ(a.sprite, b.sprite) << at;
    EXPECT_EQ(a.clip, b.clip) << at;
    EXPECT_EQ(a.controller, b.controller) << at;
    EXPECT_EQ(a.counts, b.counts) << at;
    // The loop below indexes both lists, so a size mismatch has to stop here. ASSERT_EQ returns
    // from this function only; the caller goes on with the next behaviour.
    ASSERT_EQ(a.points.size(), b.points.size()) << at;
    for (std::size_t i = 0; i < a.points.size(); ++i)
        EXPECT_EQ(PathBelow(ra, a.points[i].Get()), PathBelow(rb, b.points[i].Get()))
            << at << " points " << i;
    EXPECT_EQ(a.modes, b.modes) << at;
    EXPECT_EQ(a.path, b.path) << at;
    ASSERT_EQ(a.markers.size(), b.markers.size()) << at;
    for (std::size_t i = 0; i < a.markers.size(); ++i)
        EXPECT_EQ(PathOf(ra, a.markers[i].Get()), PathOf(rb, b.markers[i].Get())) << at << " markers " << i;
    EXPECT_EQ(a.spawns, b.spawns) << at;
    EXPECT_EQ(a.names, b.names) << at;
}

// Recurses through both trees while `ra` and `rb` stay at the tops, so every path, in failure
// messages as in references, is measured from the same place.
void ExpectSameTree(const SceneObject* ra, const SceneObject& a, const SceneObject* rb,
                    const SceneObject& b) {
    const std::string at = PathBelow(ra, &a);
    EXPECT_EQ(a.Name(), b.Name()) << at;
    EXPECT_EQ(a.Tag(), b.Tag()) << at;
    EXPECT_EQ(a.Layer(), b.Layer()) << at;
    EXPECT_EQ(a.ActiveSelf(), b.ActiveSelf()) << at;
    ExpectSameVec3(a.GetTransform().LocalPosition(), b.GetTransform().LocalPosition(), at + " position");
    ExpectSameVec3(a.GetTransform().LocalEulerAngles(), b.GetTransform().LocalEulerAngles(),
                   at + " rotation");
    ExpectSameVec3(a.GetTransform().LocalScale(), b.GetTransform().LocalScale(), at + " scale");
    const auto ba = a.Behaviours(), bb = b.Behaviours();
    ASSERT_EQ(ba.size(), bb.size()) << at;
    for (std::size_t i = 0; i < ba.size(); ++i) {
        EXPECT_EQ(ba[i]->Type().name, bb[i]->Type().name) << at;
        EXPECT_EQ(ba[i]->Enabled(), bb[i]->Enabled()) << at;
        // Values are compared only when both casts succeed. If the types differ, the name check
        // above has already reported it.
        auto* ma = dynamic_cast<Marker*>(ba[i]);
        auto* mb = dynamic_cast<Marker*>(bb[i]);
        if (ma && mb) {
            EXPECT_EQ(ma->id, mb->id) << at;
        }
        auto* pa = dynamic_cast<Probe*>(ba[i]);
        auto* pb = dynamic_cast<Probe*>(bb[i]);
        if (pa && pb) ExpectSameProbe(ra, *pa, rb, *pb);
    }
    const auto ca = a.Children(), cb = b.Children();
    ASSERT_EQ(ca.size(), cb.size()) << at;
    for (std::size_t i = 0; i < ca.size(); ++i)
        ExpectSameTree(ra, *ca[i], rb, *cb[i]);
}

class TemplateTest : public ContentFixture {};

TEST_F(TemplateTest, JsonTreeWithEveryValueKindMatchesTheSameTreeBuiltInCode) {
    files["templates/Bullet.json"] = kBullet;
    files["templates/Turret.json"] = kTurret;
    // TryLoadTemplate hands back its errors with the result, so a failed load can print why.
    const platform::TemplateLoad turret = resources->TryLoadTemplate("Turret");
    ASSERT_TRUE(turret.Ok()) << platform::FormatErrors(turret.errors);
    const TemplateRef bullet = resources->LoadTemplate("Bullet");
    ASSERT_TRUE(bullet);
    const SpriteRef coin = engine.Service<platform::SpriteLibrary>()->Find("coin_0");

    // The builder captures `bullet` and `coin` by reference, so `code` may only be instantiated
    // while those locals live.
    const Template code("Turret", [&](SceneObject& root) { BuildTurretInCode(root, bullet, coin); });
    // Both copies are given the same position and no rotation, so the root transforms can be
    // compared like the others.
    SceneObject* fromJson = GetScene().Instantiate(*turret.result, {4, 5, 0}, std::nullopt);
    SceneObject* fromCode = GetScene().Instantiate(code, {4, 5, 0}, std::nullopt);
    ASSERT_TRUE(fromJson && fromCode);
    ExpectSameTree(fromJson, *fromJson, fromCode, *fromCode);

    // The nested copy kept what the inner template gave it, with the outer overrides on top.
    EXPECT_EQ(fromJson->GetTransform().Find("Ammo")->Find("Trail")->Object().GetComponent<Marker>()->id, 6);
}

TEST_F(TemplateTest, CreationHooksRunAfterTheWholeTreeAndItsReferencesAreInPlace) {
    files["templates/Bullet.json"] = kBullet;
    files["templates/Turret.json"] = kTurret;
    TemplateRef turret = resources->LoadTemplate("Turret");
    ASSERT_TRUE(turret);
    EXPECT_TRUE(journal.empty()) << "checking a template runs no hook";
    GetScene().Instantiate(*turret, {0, 0, 0});
    ASSERT_FALSE(journal.empty());
    // The probe sits on the root, ahead of Body and Gun in the file, yet its hook already sees Gun
    // as target and Body's marker, id 1. A hook run as each component was added would find
    // neither.
    EXPECT_EQ(journal.front(), "Probe created, target Gun, marker 1");
}

TEST_F(TemplateTest, MissingFieldsKeepTheClassDefaultsAndTheRootIsNamedAfterTheResource) {
    files["templates/Enemies/Slime.json"] = R"({"components": [{"type": "Probe", "count": 4}]})";
    TemplateRef slime = resources->LoadTemplate("Enemies/Slime");
    ASSERT_TRUE(slime);
    SceneObject* copy = GetScene().Instantiate(*slime, {0, 0, 0});
    ASSERT_TRUE(copy);
    // The name is the last part of the resource path, "Enemies/Slime", because the JSON has no
    // "name".
    EXPECT_EQ(copy->Name(), "Slime");
    const Probe* probe = copy->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    // A default-constructed Probe supplies the expected values, so changing a default in the class
    // does not break this test.
    const Probe defaults;
    EXPECT_EQ(probe->count, 4);
    EXPECT_EQ(probe->speed, defaults.speed);
    EXPECT_EQ(probe->label, defaults.label);
    EXPECT_EQ(probe->offset, defaults.offset);
    EXPECT_EQ(probe->jump, defaults.jump);
    EXPECT_FALSE(probe->target);
    // A template built in code with the same path and no content has the same id, so the id must
    // not depend on what the JSON holds.
    EXPECT_EQ(slime->StableId(), Template("Enemies/Slime", {}).StableId());
}

TEST_F(TemplateTest, TemplatesAreLoadedOnceAndShared) {
    files["templates/Bullet.json"] = kBullet;
    files["templates/Gun.json"] =
        R"({"components": [{"type": "Probe", "spawn": "Bullet", "spawns": ["Bullet"]}]})";
    TemplateRef gun = resources->LoadTemplate("Gun");
    ASSERT_TRUE(gun);
    // Equal refs mean that the second call returned the template already loaded. The check at the
    // end asks the same of a Bullet reached through a field.
    EXPECT_EQ(resources->LoadTemplate("Gun"), gun);
    SceneObject* copy = GetScene().Instantiate(*gun, {0, 0, 0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Probe>()->spawn, resources->LoadTemplate("Bullet"));
}

TEST_F(TemplateTest, ATemplateFieldMayNameItsOwnTemplate) {
    // A spawner that spawns more of itself: legal, since a field only keeps the template.
    files["templates/Spawner.json"] = R"({"components": [{"type": "Probe", "spawn": "Spawner"}]})";
    // The field names the very template being loaded, so the load has to finish with the field
    // referring back to it instead of starting over without end.
    TemplateRef spawner = resources->LoadTemplate("Spawner");
    ASSERT_TRUE(spawner);
    SceneObject* copy = GetScene().Instantiate(*spawner, {0, 0, 0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Probe>()->spawn, spawner);
}

TEST_F(TemplateTest, ATemplateMayStartFromAnotherAndOverrideIt) {
    files["templates/Bullet.json"] = kBullet;
    files["templates/BigBullet.json"] = R"({"template": "Bullet", "transform": {"scale": 2},
        "components": [{"type": "Marker", "id": 50}, {"type": "Probe"}]})";
    TemplateRef big = resources->LoadTemplate("BigBullet");
    ASSERT_TRUE(big);
    SceneObject* copy = GetScene().Instantiate(*big, {0, 0, 0});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "BigBullet");
    EXPECT_EQ(copy->GetComponent<Marker>()->id, 50);
    // The listed Marker changes the inherited one from 5 to 50, leaving a single Marker, while the
    // Probe has no counterpart in Bullet and is added. Trail, which the JSON does not mention, is
    // still there as the one child.
    EXPECT_EQ(copy->GetComponents<Marker>().size(), 1u);
    EXPECT_TRUE(copy->GetComponent<Probe>());
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
    ASSERT_EQ(copy->Children().size(), 1u);
}

TEST_F(TemplateTest, ApplyFieldsSetsOnlyWhatItNamesAndNothingWhenAnyValueIsWrong) {
    SceneObject& root = GetScene().CreateObject("Root");
    SceneObject& child = GetScene().CreateObject("Child", &root);
    auto& probe = root.AddComponent<Probe>();
    // The file name and the JSON path become the start of each error message, and object paths
    // such as "Child" are looked up from `root`.
    const platform::FieldContext context{engine, "test.json", "/probe", &root};

    auto errors =
        platform::ApplyFields(probe, {{"count", 9}, {"target", "Child"}, {"type", "Probe"}}, context);
    EXPECT_TRUE(errors.empty()) << platform::FormatErrors(errors);
    EXPECT_EQ(probe.count, 9);
    EXPECT_EQ(probe.target.Get(), &child);
    EXPECT_EQ(probe.label, "probe");

    // Two of the three values are fine, but "Nope" cannot be resolved, so none may be stored:
    // count stays at the 9 of the first call and label at its default.
    errors = platform::ApplyFields(probe, {{"count", 10}, {"label", "x"}, {"target", "Nope"}}, context);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "test.json: /probe/target: Probe.target: no object at \"Nope\": the root has no child \"Nope\" "
              "(children: \"Child\")");
    EXPECT_EQ(probe.count, 9);
    EXPECT_EQ(probe.label, "probe");
}

}  // namespace
}  // namespace content_test
