/*
 * Turns the input's pointers into widget events for one scene. OnInput gathers the raycast targets
 * by walking the canvases, hit-tests each pointer against them from the top down, and compares the
 * result with what it remembers of that pointer to decide on presses, hovers, releases and clicks.
 * Widget components and canvases are registered through the Attach, Detach, AddCanvas and
 * RemoveCanvas calls, and drawing reads the same registry. Handlers may change the scene while
 * events go out, so remembered objects are held by Ref, which reads empty once they are destroyed.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_walk.h"

namespace platform {

UiSystem& UiSystem::Install(Scene& scene) {
    if (UiSystem* ui = scene.Service<UiSystem>()) return *ui;
    return scene.AddService(std::make_unique<UiSystem>(scene));
}

UiSystem* UiSystem::Of(const Scene& scene) {
    return scene.Service<UiSystem>();
}

const UiParts* UiSystem::PartsOf(const SceneObject& object) const {
    auto it = m_parts.find(&object);
    return it == m_parts.end() ? nullptr : &it->second;
}

void UiSystem::Attach(RectTransform& rect) {
    m_parts[&rect.Object()].rect = &rect;
}

void UiSystem::Attach(CanvasGroup& group) {
    m_parts[&group.Object()].group = &group;
}

void UiSystem::Attach(Graphic& graphic) {
    UiParts& parts = m_parts[&graphic.Object()];
    // The first graphic keeps the slot. Once it is destroyed its reference reads empty, and
    // another graphic can be attached.
    if (parts.graphic && parts.graphic.Get() != &graphic) {
        graphic.GetLog().Warning("\"" + graphic.Object().Name() + "\" already has a " +
                                 parts.graphic->Type().name + "; its " + graphic.Type().name +
                                 " will not be drawn");
        return;
    }
    parts.graphic = &graphic;
}

void UiSystem::Detach(const Behaviour& part) {
    auto it = m_parts.find(&part.Object());
    if (it == m_parts.end()) return;
    // The part is being destroyed, so its reference already reads empty: drop what reads empty.
    UiParts& p = it->second;
    if (!p.rect) p.rect = nullptr;
    if (!p.group) p.group = nullptr;
    if (!p.graphic) p.graphic = nullptr;
    // The map is keyed by address, so an entry goes with its object's last component; otherwise a
    // later object at the same address could find it.
    if (!p.rect && !p.group && !p.graphic) m_parts.erase(it);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const CanvasEntry& e : m_canvases) {
        if (e.canvas.Get() == &canvas) return;
    }
    // The counter does not go back, so a canvas that is removed and added again is drawn above the
    // others that share its sortOrder.
    m_canvases.push_back({&canvas, m_nextOrder++});
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase_if(m_canvases,
                  [&canvas](const CanvasEntry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}

const std::vector<Canvas*>& UiSystem::Canvases() const {
    std::vector<const CanvasEntry*>& live = m_liveCanvases;
    live.clear();
    for (const CanvasEntry& e : m_canvases) {
        const Canvas* c = e.canvas.Get();
        // A canvas nested in another is left out: its root's walk already reaches its objects, and
        // listing it would visit them twice.
        if (c && c->IsActiveAndEnabled() && Canvas::RootOf(c->Object()) == c) live.push_back(&e);
    }
    // Ties go by order of joining: canvases A, B and C, added in that order with sort orders 0, 5
    // and 0, come out as A, C, B.
    auto before = [](const CanvasEntry* a, const CanvasEntry* b) {
        if (a->canvas->sortOrder != b->canvas->sortOrder) return a->canvas->sortOrder < b->canvas->sortOrder;
        return a->order < b->order;
    };
    // A handful of canvases: a stable insertion sort, which needs no scratch buffer.
    for (std::size_t i = 1; i < live.size(); ++i) {
        const CanvasEntry* e = live[i];
        std::size_t j = i;
        for (; j > 0 && before(e, live[j - 1]); --j)
            live[j] = live[j - 1];
        live[j] = e;
    }
    std::vector<Canvas*>& out = m_canvasOrder;
    out.clear();
    for (const CanvasEntry* e : live)
        out.push_back(e->canvas.Get());
    return out;
}

void UiSystem::CollectTargets() {
    m_targets.clear();
    const Screen& screen = Screen::Of(m_scene->GetEngine());
    const Vec2 screenSize{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (Canvas* canvas : Canvases()) {
        SceneObject* root = &canvas->Object();
        WalkCanvas(*canvas, *this, screenSize, [this, root](const UiNode& node) {
            if (!node.blocksRaycasts || !node.parts) return;
            // Opacity is not tested, so a graphic faded to nothing still takes pointers unless a
            // group turns blocksRaycasts off.
            if (const Graphic* g = node.parts->graphic.Get(); g && g->Enabled() && g->raycastTarget)
                m_targets.push_back({node.object, node.rect, root});
        });
    }
}

namespace {

bool HasEnabledHandler(const SceneObject& object) {
    return object.AnyBehaviour([](const Behaviour& b) {
        return b.Enabled() && dynamic_cast<const IPointerHandler*>(&b) != nullptr;
    });
}

}  // namespace

SceneObject* UiSystem::Hit(Vec2 point, bool* overUi) const {
    if (overUi) *overUi = false;
    for (auto it = m_targets.rbegin(); it != m_targets.rend(); ++it) {
        SceneObject* o = it->object.Get();
        // The targets were gathered before this tick's events went out. One that a handler has
        // since destroyed or switched off is passed over, and the pointer reaches what lies
        // beneath it.
        if (!o || !o->ActiveInHierarchy() || !it->rect.Contains(point)) continue;
        if (overUi) *overUi = true;
        // The topmost target takes the pointer; its events go to the nearest handler above it.
        const SceneObject* stop = it->canvasRoot.Get();
        for (SceneObject* h = o; h; h = h->Parent()) {
            if (HasEnabledHandler(*h)) return h;
            if (h == stop) break;
        }
        // A target without a handler still covers whatever is below it, so the search ends here,
        // with overUi already true.
        return nullptr;
    }
    return nullptr;
}

SceneObject* UiSystem::HandlerAt(Vec2 screenPoint) {
    // This replaces the list OnInput works from, so after a call from a handler the tick's
    // remaining pointers are tested against the new one.
    CollectTargets();
    return Hit(screenPoint, nullptr);
}

bool UiSystem::IsOverUi(Vec2 screenPoint) {
    CollectTargets();
    bool over = false;
    (void)Hit(screenPoint, &over);
    return over;
}

SceneObject* UiSystem::PressedBy(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : it->second.pressed.Get();
}

bool UiSystem::PressedByOther(const SceneObject& object, int pointerId) const {
    for (const auto& [id, st] : m_pointers) {
        if (id != pointerId && st.pressed.Get() == &object) return true;
    }
    return false;
}

bool UiSystem::HoveredByOther(const SceneObject& object, int pointerId) const {
    for (const auto& [id, st] : m_pointers) {
        if (id != pointerId && st.hover.Get() == &object) return true;
    }
    return false;
}

void UiSystem::Deliver(SceneObject& object, Event event, const PointerEventData& data, bool includeInactive) {
    // Collected as references before any call, because a handler may add or destroy behaviours on
    // this object; each one is checked again just before its turn.
    std::vector<Ref<Behaviour>> handlers;
    for (Behaviour* b : object.Behaviours()) {
        if (dynamic_cast<IPointerHandler*>(b)) handlers.emplace_back(b);
    }
    // A handler can set off another delivery. Putting the outer event back at the end keeps
    // CurrentEvent right for the handlers that are still to run.
    const std::optional<PointerEventData> outer = m_current;
    m_current = data;
    m_last = data;
    for (const Ref<Behaviour>& ref : handlers) {
        Behaviour* b = ref.Get();
        // With includeInactive a handler on a switched-off object is still told about Up and Exit,
        // so it can drop its pressed look; a disabled behaviour is skipped either way.
        if (!b || !b->Enabled() || (!includeInactive && !b->IsActiveAndEnabled())) continue;
        auto* h = dynamic_cast<IPointerHandler*>(b);
        switch (event) {
            case Event::Down:
                h->OnPointerDown(data);
                break;
            case Event::Up:
                h->OnPointerUp(data);
                break;
            case Event::Click:
                h->OnPointerClick(data);
                break;
            case Event::Enter:
                h->OnPointerEnter(data);
                break;
            case Event::Exit:
                h->OnPointerExit(data);
                break;
        }
    }
    m_current = outer;
}

void UiSystem::SetHover(Tracked& state, SceneObject* object, const PointerEventData& data) {
    SceneObject* old = state.hover.Get();
    if (old == object) return;
    state.hover = object;
    // Hover belongs to the object, not to each pointer: with two fingers on a button, the first to
    // leave sends nothing and the second sends Exit.
    if (old && !HoveredByOther(*old, data.pointerId)) Deliver(*old, Event::Exit, data, true);
    if (object && !HoveredByOther(*object, data.pointerId)) Deliver(*object, Event::Enter, data, false);
}

void UiSystem::Release(Tracked& state, const PointerEventData& data, bool allowClick, SceneObject* over) {
    SceneObject* pressed = state.pressed.Get();
    // Emptied before the events go out, so handlers see the pointer as free and the same press
    // cannot be released twice.
    state.pressed = nullptr;
    if (!pressed) return;
    Deliver(*pressed, Event::Up, data, true);
    // The Up handlers have run by now and may have switched the object off, which cancels the
    // click. So does lifting over anything else.
    if (allowClick && over == pressed && pressed->ActiveInHierarchy())
        Deliver(*pressed, Event::Click, data, false);
}

void UiSystem::OnInput() {
    // Widgets pressed and then switched off are let go first, so no control stays held.
    for (auto& [id, st] : m_pointers) {
        if (SceneObject* pressed = st.pressed.Get(); pressed && !pressed->ActiveInHierarchy())
            Release(st, {id, st.lastPosition, st.pressPosition}, false, nullptr);
        // Set again below for each pointer the input still reports; the last loop ends those left
        // false.
        st.seen = false;
    }

    const Input& input = m_scene->GetEngine().GetInput();
    // Targets are only hit-tested for pointers (and gathered afresh by every other question).
    if (!input.Pointers().empty()) CollectTargets();
    const std::vector<Pointer> pointers(input.Pointers().begin(), input.Pointers().end());
    for (const Pointer& p : pointers) {
        Tracked& st = m_pointers[p.id];
        st.seen = true;
        // For a press from (10, 10) now at (40, 10), position is (40, 10) and pressPosition stays
        // (10, 10). Without a press both are the current position.
        PointerEventData data{p.id, p.position, st.pressed ? st.pressPosition : p.position};
        SceneObject* over = Hit(p.position, nullptr);
        if (p.downThisTick) {
            // A press whose lift never arrived ends before the new one.
            if (st.pressed) Release(st, data, false, nullptr);
            // Only now does the new press position replace the old one, which the release above
            // still had to report.
            data.pressPosition = p.position;
            st.pressPosition = p.position;
            SetHover(st, over, data);
            // A widget follows one pointer: a second finger on it neither presses nor lets go.
            if (over && !PressedByOther(*over, p.id)) {
                st.pressed = over;
                Deliver(*over, Event::Down, data, false);
            }
        } else if (p.held) {
            // Hover follows pointers that are down; one that moves without being held sends no
            // Enter.
            SetHover(st, over, data);
        }
        // Tested apart from the press, so a tap that starts and ends within one tick can get Down,
        // Up and Click in this pass.
        if (p.upThisTick) {
            // Losing the window lifts every pointer; that is not the player letting go on purpose.
            Release(st, data, input.HasFocus(), over);
            SetHover(st, nullptr, data);
        }
        st.lastPosition = p.position;
    }

    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        Tracked& st = it->second;
        // The pointer vanished without a lift: its widget gets Up and Exit at the last known
        // position, but no click.
        if (!st.seen) {
            const PointerEventData data{it->first, st.lastPosition, st.pressPosition};
            Release(st, data, false, nullptr);
            SetHover(st, nullptr, data);
        }
        if (!st.pressed && !st.hover)
            it = m_pointers.erase(it);
        else
            ++it;
    }
}

void UiSystem::OnSceneUnloaded() {
    // Widgets that survive the load (a canvas kept across scenes) stay registered.
    std::erase_if(m_parts, [](const auto& entry) {
        const UiParts& p = entry.second;
        return !p.rect && !p.group && !p.graphic;
    });
    // Forgotten without Up or Exit. A finger held through the load can hover afterwards but
    // presses nothing until it goes down again.
    m_pointers.clear();
    m_targets.clear();
    m_current.reset();
}

}  // namespace platform
