#pragma once

namespace platform {
class TypeRegistry;
}

/// The main menu's world map, level buttons, shop, upgrades and character cards.
void RegisterMainMenuPanelTypes(platform::TypeRegistry& registry);
