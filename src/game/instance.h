#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

/// Makes `self` the registered instance of its class (the latest created wins). Replacing one
/// that is still alive is logged at debug level: it usually means two copies in one scene.
template <class T>
void ReplaceInstance(platform::Ref<T>& slot, T& self) {
    if (T* old = slot.Get(); old != nullptr && old != &self) {
        self.GetLog().Debug(std::string(self.Type().name) + ".Instance replaced by the copy on \"" +
                            self.Object().Name() + "\"");
    }
    slot.Reset(&self);
}

/// For the classes where the first live copy wins: registers `self` and returns true when no live
/// instance exists; otherwise returns false and leaves the registration alone.
template <class T>
[[nodiscard]] bool RegisterIfFirst(platform::Ref<T>& slot, T& self) {
    if (T* old = slot.Get(); old != nullptr && old != &self) return false;
    slot.Reset(&self);
    return true;
}

/// Makes the behaviour's own object survive scene loads. An object placed under another is moved
/// to the root first (keeping its world pose), so its old parent does not survive with it.
inline void KeepAcrossLoads(platform::Behaviour& self) {
    platform::SceneObject& object = self.Object();
    if (object.Parent()) object.SetParent(nullptr, true);
    self.GetScene().DontDestroyOnLoad(object);
}
