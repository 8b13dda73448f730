/*
 * Ties the player behaviours to their text names in the registry it is given, and keeps no state
 * of its own.
 */
#include "player/register.h"

#include "platform/core/type_registry.h"
#include "player/btn_dart_ui.h"
#include "player/button_fx.h"
#include "player/controller_2d.h"
#include "player/controller_input.h"
#include "player/cooldown_btn.h"
#include "player/dart_button.h"
#include "player/melee_attack.h"
#include "player/player.h"
#include "player/range_attack.h"
#include "player/raycast_controller.h"
#include "player/training_dummy.h"

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<RaycastController>("RaycastController");
    // The second template argument names the base class, which the line above has already
    // registered; keep the base first.
    registry.Register<Controller2D, RaycastController>("Controller2D");
    registry.Register<Player>("Player");
    registry.Register<MeleeAttack>("MeleeAttack");
    registry.Register<RangeAttack>("RangeAttack");
    registry.Register<ControllerInput>("ControllerInput");
    registry.Register<BtnDartUI>("BtnDartUI");
    registry.Register<CooldownBtn>("CooldownBtn");
    registry.Register<DartButtonManager>("DartButtonManager");
    registry.Register<DartButtonUI>("DartButtonUI");
    registry.Register<DartChooseUiFx>("DartChooseUiFx");
    registry.Register<BtnShowDartHitFX>("BtnShowDartHitFX");
    registry.Register<BtnPressFX>("BtnPressFX");
    // The dummy's damage and health interfaces are not passed here; `Controller2D` is the one
    // entry that names a base.
    registry.Register<TrainingDummy>("TrainingDummy");
}
