/*
 * Types a line into a text element one UTF-8 character at a time, from a sequence that can be
 * restarted or cut short. OnFirstFrame and Reset both set `message` and go through Start, which
 * replaces the run in progress. TypeText and Complete both end in Finish, which clears the flag
 * that IsTyping reports.
 */
#include "ui/text_typer.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace {

// Bytes of the UTF-8 character that starts with `lead`, so a character is never shown half typed.
std::size_t CharacterLength(unsigned char lead) {
    // Tested from the largest bound down, as a four-byte lead passes the lower bounds too: 0xE2
    // fails 0xF0, passes 0xE0 and gives 3. A stray continuation byte counts as 1, so typing still
    // moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TextTyper::Describe(platform::TypeInfo<TextTyper>& type) {
    type.Field("letterPause", &TextTyper::letterPause)
        .Field("typeSound1", &TextTyper::typeSound1)
        .Field("typeSound2", &TextTyper::typeSound2)
        .Field("text", &TextTyper::text)
        .Field("textComp", &TextTyper::textComp)
        .Op("Complete", &TextTyper::Complete);
}

void TextTyper::Init(const std::string& _text) {
    textComp = _text;
}

void TextTyper::TakeText() {
    if (!text) text = GetComponent<platform::Text>();
    if (!text) text = GetComponentInChildren<platform::Text>(true);
}

void TextTyper::OnFirstFrame() {
    TakeText();
    platform::Text* element = text.Get();
    // Read before Start, which clears the element and with it the fallback text.
    message = !textComp.empty() ? textComp : (element ? element->text : std::string());
    Start();
}

void TextTyper::Reset(const std::string& _message) {
    TakeText();
    message = _message;
    Start();
}

void TextTyper::Start() {
    // An earlier run still going would mix its characters into the new line.
    if (m_typingRun) StopSequence(m_typingRun);
    if (platform::Text* element = text.Get()) element->text.clear();
    m_typing = true;
    m_typingRun = StartSequence(TypeText());
}

void TextTyper::Complete() {
    // A tap after the end changes nothing and does not log a second time.
    if (!m_typing) return;
    if (m_typingRun) StopSequence(m_typingRun);
    if (platform::Text* element = text.Get()) element->text = message;
    Finish();
}

void TextTyper::Finish() {
    m_typing = false;
    GetLog().Info("Done");
}

platform::Sequence TextTyper::TypeText() {
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(message[at]));
        // substr stops at the end of the message, so a character cut off there is appended as far
        // as it goes.
        if (platform::Text* element = text.Get()) element->text += message.substr(at, length);
        at += length;
        if (typeSound1 && typeSound2) co_await platform::NextFrame{};
        co_await platform::WaitForSeconds{letterPause};
    }
    Finish();
}
