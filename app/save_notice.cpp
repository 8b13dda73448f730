/*
 * Notes when saving was first found impossible and, while the notice is visible, supplies its two
 * text lines.
 */
#include "save_notice.h"

#include <algorithm>
#include <cstring>

#include "platform/store/stored_settings.h"

namespace dartblade {

void SaveNotice::Update(const platform::StoredSettings* store, double now) {
    // Set before the early return: Visible measures from m_shownAt to m_now, so the notice could
    // not run out otherwise.
    m_now = now;
    if (m_shownAt >= 0.0) return;
    if (!store || !store->CanSave()) m_shownAt = now;
}

bool SaveNotice::Visible() const {
    return m_shownAt >= 0.0 && m_now - m_shownAt < kSeconds;
}

std::vector<OverlayText> SaveNotice::Lines(int width, int height) const {
    if (!Visible()) return {};
    // At 1280x720 the size is 28, the 24 characters come to about 376 pixels and the text starts
    // near x 452.
    const int size = std::max(14, height * 4 / 100);
    // DejaVu Sans averages a little over half its pixel size per letter.
    const float textWidth = 0.56f * static_cast<float>(size) * static_cast<float>(std::strlen(kText));
    const platform::Vec2 at{0.5f * (static_cast<float>(width) - textWidth),
                            0.12f * static_cast<float>(height)};
    const float shadow = std::max(1.0f, static_cast<float>(size) / 14.0f);
    return {
        {{at.x + shadow, at.y + shadow}, size, platform::Color::Black(), kText},
        {at, size, {1.0f, 0.85f, 0.3f, 1.0f}, kText},
    };
}

}  // namespace dartblade
