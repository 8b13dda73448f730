/*
 * Refreshes the heads-up display every frame from GameManager and GlobalValue. OnUpdate formats
 * each label into a stack buffer, writes it only when the text differs, then has CheckScrolls look
 * up the scrolls recorded for the level being played. Each recorded scroll goes through
 * ScrollCollectAnim, which also does the recording, so both must build the same keys. OnFirstFrame
 * hides the parts that a level or the default settings do not need.
 */
#include "ui/menu_gui.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "game/default_value.h"
#include "game/game_manager.h"
#include "game/global_value.h"
#include "game/instance.h"
#include "game/level_map_type.h"
#include "platform/anim/animator_component.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Scroll i uses entry i - 1. The full key is this prefix, then "level", then the level number, and
// the stored value is the scroll's own number: scroll 2 of level 5 is "ScrollTwolevel5" holding 2.
constexpr const char* kScrollKeys[] = {"ScrollOne", "ScrollTwo", "ScrollThree"};
constexpr const char* kNotCollected[] = {
    "Not Collected and Schroll_One value is :", "Not Collected and Schroll_Two value is :",
    "Not Collected and Schroll_Three value is :"};
constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The labels and keys below are made every frame, so they are written into stack buffers.
class Chars {
public:
    void Add(std::string_view text) {
        // Text beyond the 64 bytes is cut off instead of written past the buffer. No terminating
        // zero is added, so the content has to be read through View, which carries the length.
        const std::size_t n = std::min(text.size(), sizeof m_buffer - m_length);
        std::copy_n(text.data(), n, m_buffer + m_length);
        m_length += n;
    }
    void Add(int value) {
        const auto result = std::to_chars(m_buffer + m_length, m_buffer + sizeof m_buffer, value);
        // A number that does not fit is left out whole: the length stays put, and whatever
        // std::to_chars left behind it is not part of View.
        if (result.ec == std::errc{}) m_length = static_cast<std::size_t>(result.ptr - m_buffer);
    }
    /// `value` as printf's "%07d" writes it: zeros to a width of seven, after the sign.
    void AddZeroPadded7(int value) {
        char digits[16];
        // Widened before the sign is flipped, because negating the lowest int would overflow in
        // int.
        const auto magnitude = value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value);
        const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        const auto count = static_cast<std::size_t>(end - digits);
        if (value < 0) Add("-");
        // For 42, count is 2 and width runs from 7 down to 3, adding five zeros: "0000042". For
        // -42 the sign takes one place, so four zeros follow it: "-000042". A number of more than
        // seven digits gets no zeros and keeps all its digits.
        for (std::size_t width = value < 0 ? 6 : 7; count < width; --width)
            Add("0");
        Add(std::string_view(digits, count));
    }
    [[nodiscard]] std::string_view View() const { return {m_buffer, m_length}; }

private:
    char m_buffer[64];
    std::size_t m_length = 0;
};

// Most frames a label already reads what it should: comparing costs less than building it again.
void SetText(std::string& text, std::string_view value) {
    if (text != value) text.assign(value);
}
}  // namespace

void Menu_GUI::Describe(platform::TypeInfo<Menu_GUI>& type) {
    type.Field("scoreText", &Menu_GUI::scoreText)
        .Field("bulletText", &Menu_GUI::bulletText)
        .Field("coinText", &Menu_GUI::coinText)
        .Field("liveTxt", &Menu_GUI::liveTxt)
        .Field("scrollGroup", &Menu_GUI::scrollGroup)
        .Field("scroll1Anim", &Menu_GUI::scroll1Anim)
        .Field("scroll2Anim", &Menu_GUI::scroll2Anim)
        .Field("scroll3Anim", &Menu_GUI::scroll3Anim)
        .Field("scroll1Icon", &Menu_GUI::scroll1Icon)
        .Field("scroll2Icon", &Menu_GUI::scroll2Icon)
        .Field("scroll3Icon", &Menu_GUI::scroll3Icon)
        .Op("CheckScrolls", &Menu_GUI::CheckScrolls);
}

void Menu_GUI::OnCreate() {
    ReplaceInstance(Instance, *this);
}

void Menu_GUI::OnFirstFrame() {
    if (const DefaultValue* defaults = DefaultValue::Instance.Get()) {
        if (platform::Text* darts = bulletText.Get()) darts->Object().SetActive(!defaults->defaultBulletMax);
    }
    const LevelMapType* map = LevelMapType::Instance.Get();
    if (map && map->levelType == LEVELTYPE::BossFight) {
        if (platform::SceneObject* group = scrollGroup.Get()) group->SetActive(false);
    }
}

// Uses the same padding as the live score in OnUpdate, so both read alike: 1250 gives "0001250".
std::string Menu_GUI::ScoreText(int point) {
    Chars text;
    text.AddZeroPadded7(point);
    return std::string(text.View());
}

void Menu_GUI::OnUpdate() {
    if (platform::Text* t = scoreText.Get()) {
        const GameManager* manager = GameManager::Instance.Get();
        Chars score;
        // Without a game manager the score reads as seven zeros.
        score.AddZeroPadded7(manager ? manager->Point : 0);
        SetText(t->text, score.View());
    }
    if (platform::Text* t = coinText.Get()) {
        Chars coins;
        coins.Add(GlobalValue::SavedCoins());
        SetText(t->text, coins.View());
    }
    if (platform::Text* t = bulletText.Get()) {
        const int darts = GlobalValue::Bullets();
        const int limit = GlobalValue::getDartLimited();
        Chars count;
        count.Add(darts);
        count.Add("/");
        count.Add(limit);
        SetText(t->text, count.View());
        // Red marks a full supply, not a low one: 10/10 is red, 9/10 is white.
        t->color = darts >= limit ? kRed : kWhite;
    }
    if (platform::Text* t = liveTxt.Get()) {
        Chars lives;
        lives.Add(GlobalValue::SaveLives());
        SetText(t->text, lives.View());
    }
    CheckScrolls(GlobalValue::levelPlaying);
}

void Menu_GUI::CheckScrolls(int LEVELVALUE) {
    for (int i = 1; i <= 3; ++i) {
        Chars key;
        key.Add(kScrollKeys[i - 1]);
        key.Add("level");
        key.Add(LEVELVALUE);
        // A missing key gives 0, which matches no scroll because i starts at 1. OnUpdate passes
        // levelPlaying, so the key read here is the one ScrollCollectAnim writes.
        const int value = GlobalValue::GetInt(key.View(), 0);
        if (value == i) {
            if (platform::SceneObject* group = scrollGroup.Get()) group->SetActive(true);
            // This runs on every frame for a recorded scroll, so it asks for the "isCollected"
            // trigger, not "collect", and stores the same value again.
            ScrollCollectAnim(i, true);
        } else if (GetLog().Level() <= platform::LogLevel::Debug) {
            // At info level the three lines would flood the log file.
            GetLog().Debug(kNotCollected[i - 1] + std::to_string(value));
        }
    }
}

void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
    // The ID indexes three-element arrays below as ID - 1, so anything outside 1..3 has to stop
    // here.
    if (ID < 1 || ID > 3) return;
    const platform::Ref<platform::AnimatorComponent>* anims[] = {&scroll1Anim, &scroll2Anim, &scroll3Anim};
    const platform::Ref<platform::Image>* icons[] = {&scroll1Icon, &scroll2Icon, &scroll3Icon};
    if (platform::AnimatorComponent* anim = anims[ID - 1]->Get())
        anim->SetTrigger(noAnimation ? "isCollected" : "collect");
    if (platform::Image* icon = icons[ID - 1]->Get()) icon->color = kWhite;
    // The record is written even if the animator or icon is not set, so collecting does not depend
    // on the display.
    GlobalValue::SetInt(
        std::string(kScrollKeys[ID - 1]) + "level" + std::to_string(GlobalValue::levelPlaying), ID);
}
