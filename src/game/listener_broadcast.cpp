/*
 * Gathers references to the listeners before calling any, so events that create or destroy objects
 * cannot disturb the loop.
 */
#include "game/listener_broadcast.h"

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene.h"

void BroadcastListeners(platform::Scene& scene, void (IListener::*event)()) {
    std::vector<platform::Ref<IListener>> listeners;
    for (IListener* listener : scene.FindObjectsOfType<IListener>())
        listeners.emplace_back(listener);
    for (const platform::Ref<IListener>& listener : listeners) {
        if (IListener* l = listener.Get()) (l->*event)();
    }
}
