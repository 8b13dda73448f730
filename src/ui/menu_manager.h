#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/sequence.h"

/// The in-level menu controller: the start screen, the heads-up display, the end-of-run panels
/// and the scene loads that leave the level.
class MenuManager final : public platform::Behaviour {
public:
    static inline platform::Ref<MenuManager> Instance;

    platform::Ref<platform::SceneObject> Startmenu;
    /// Heads-up display root.
    platform::Ref<platform::SceneObject> GUI;
    platform::Ref<platform::SceneObject> Gameover;
    platform::Ref<platform::SceneObject> GameFinish;
    platform::Ref<platform::SceneObject> GamePause;
    platform::Ref<platform::SceneObject> Controller;
    platform::Ref<platform::SceneObject> SaveMe;
    platform::Ref<platform::SceneObject> Loading;

    static void Describe(platform::TypeInfo<MenuManager>& type);

    void RestartGame();
    void NextLevel();
    void ForceFinishLevel();
    /// true: the continue panel is shown 1 second later; false: hidden at once.
    void OpenSaveMe(bool open);
    void Gamefinish();
    void GameOver();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    platform::Sequence StartCo(float t);
    platform::Sequence OpenSaveMeCo();
    platform::Sequence GameOverCo();
    platform::Sequence GamefinishCo();
    platform::Sequence LoadingCo(std::string name);
    void LoadActiveScene();

    platform::SequenceHandle m_openSaveMe;
};
