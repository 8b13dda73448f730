/*
 * Reads the stored dart count anew each update to draw the label, and runs a refill countdown that
 * moves only while the count is below one. A click goes to ControllerInput as a normal throw and
 * changes nothing here directly; the result shows once GlobalValue reports a different count.
 */
#include "player/btn_dart_ui.h"

#include <string>

#include "game/global_value.h"
#include "platform/core/scene_object.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/controller_input.h"

void BtnDartUI::Describe(platform::TypeInfo<BtnDartUI>& type) {
    type.Field("dartTxt", &BtnDartUI::dartTxt)
        .Field("timeMakeNewDart", &BtnDartUI::timeMakeNewDart)
        .Field("image", &BtnDartUI::image)
        .Op("OnBtnPress", &BtnDartUI::OnBtnPress);
}

void BtnDartUI::OnFirstFrame() {
    if (auto* button = GetComponent<platform::Button>())
        button->AddClickListener(*this, [this] { OnBtnPress(); });
}

void BtnDartUI::OnBtnPress() {
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->RangeAttack(false);
}

void BtnDartUI::OnUpdate() {
    const int darts = GlobalValue::Bullets();
    if (platform::Text* label = dartTxt.Get()) {
        label->text = std::to_string(darts);
        label->color =
            darts == GlobalValue::getDartLimited() ? platform::Color::Red() : platform::Color::White();
    }
    platform::Image* fill = image.Get();
    if (darts >= 1) {
        if (fill) fill->fillAmount = 1.0f;
        // Rearmed on every frame with a dart in stock, so the wait starts from its full length
        // when the last dart goes.
        coolDownCounter = timeMakeNewDart;
        return;
    }
    coolDownCounter -= Time().DeltaTime();
    if (fill) {
        // With timeMakeNewDart 3 and 0.75 s left, the fill is (3 - 0.75) / 3 = 0.75. A time of
        // zero or less skips the division.
        fill->fillAmount = timeMakeNewDart > 0.0f
                               ? platform::Clamp01((timeMakeNewDart - coolDownCounter) / timeMakeNewDart)
                               : 1.0f;
    }
    if (coolDownCounter <= 0.0f) {
        if (fill) fill->fillAmount = 1.0f;
        GlobalValue::Bullets(GlobalValue::Bullets() + 1);
    }
}
