/*
 * Holds the named colours that the sprite code reads through the alias pal; it has no functions
 * and no state that changes. Related shades share a stem with Dark or Light added, and the drawing
 * code pairs them for shadow and highlight. Each colour here is fully opaque, so a see-through use
 * sets its alpha at the call, as in kMagic.WithAlpha(220).
 */
#pragma once

#include "artgen/canvas.h"

// One palette for every atlas, so a role keeps its colour everywhere it appears: the hero is cyan
// and white, enemies red and purple, pickups gold, hazards steel with red, ground earth and grass.
namespace artgen::palette {

inline constexpr Rgba kOutline{20, 22, 38, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
// A bluish near-black rather than pure black; FinishFlag uses it for the dark squares of its
// cloth.
inline constexpr Rgba kBlack{12, 12, 18, 255};

inline constexpr Rgba kHeroTunic{40, 200, 255, 255};
inline constexpr Rgba kHeroTunicDark{22, 140, 200, 255};
inline constexpr Rgba kHeroPants{36, 48, 102, 255};
inline constexpr Rgba kHeroPantsDark{26, 34, 74, 255};
inline constexpr Rgba kHeroSkin{248, 204, 164, 255};
inline constexpr Rgba kHeroSkinDark{214, 166, 128, 255};
inline constexpr Rgba kHeroHair{58, 40, 30, 255};
inline constexpr Rgba kHeroScarf{250, 250, 240, 255};
inline constexpr Rgba kHeroBoots{92, 58, 34, 255};
// Dart shafts and the tips of the magnet use this too, so a change here also recolours pickups.
inline constexpr Rgba kSteel{224, 232, 242, 255};
inline constexpr Rgba kSteelDark{150, 162, 180, 255};
inline constexpr Rgba kHilt{230, 178, 48, 255};

inline constexpr Rgba kEnemyBody{206, 40, 60, 255};
inline constexpr Rgba kEnemyBodyDark{150, 24, 48, 255};
inline constexpr Rgba kEnemyBelly{240, 110, 110, 255};
inline constexpr Rgba kEnemyPurple{130, 50, 190, 255};
inline constexpr Rgba kEnemyPurpleDark{88, 30, 140, 255};
inline constexpr Rgba kEnemyEye{255, 230, 60, 255};
inline constexpr Rgba kBone{240, 228, 200, 255};

inline constexpr Rgba kGold{255, 206, 40, 255};
inline constexpr Rgba kGoldDark{208, 140, 20, 255};
inline constexpr Rgba kGoldLight{255, 244, 160, 255};
inline constexpr Rgba kHeart{240, 50, 90, 255};
inline constexpr Rgba kHeartLight{255, 150, 170, 255};

// SpikeStrip and Saw take their metal from this pair rather than from kSteel, so hazards can be
// recoloured without touching the darts.
inline constexpr Rgba kHazardSteel{190, 198, 210, 255};
inline constexpr Rgba kHazardSteelDark{110, 118, 134, 255};
inline constexpr Rgba kHazardRed{230, 30, 30, 255};

inline constexpr Rgba kDirt{150, 96, 56, 255};
inline constexpr Rgba kDirtDark{112, 68, 40, 255};
inline constexpr Rgba kDirtLight{178, 122, 76, 255};
inline constexpr Rgba kGrass{96, 200, 64, 255};
inline constexpr Rgba kGrassDark{56, 150, 44, 255};
inline constexpr Rgba kGrassLight{160, 232, 100, 255};
inline constexpr Rgba kStone{128, 134, 148, 255};
inline constexpr Rgba kStoneDark{88, 92, 108, 255};
inline constexpr Rgba kStoneLight{170, 176, 190, 255};
inline constexpr Rgba kWood{214, 150, 82, 255};
inline constexpr Rgba kWoodDark{150, 94, 46, 255};
inline constexpr Rgba kWoodLight{240, 190, 120, 255};

inline constexpr Rgba kMagic{120, 255, 240, 255};
inline constexpr Rgba kFire{255, 140, 30, 255};
inline constexpr Rgba kFireLight{255, 230, 120, 255};

}  // namespace artgen::palette
