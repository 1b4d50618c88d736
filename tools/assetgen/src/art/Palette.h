/*
 * Names the colours that the drawing code hands to Canvas fills and strokes. They are inline
 * constexpr values, so source files that include the header share one constant per name, with no
 * start-up order to respect; hex must therefore stay usable in constant expressions. Several hues
 * come with Dark or Light partners, and drawing code derives further tones on the spot with shade,
 * alpha or mix, so editing a base colour here also moves the tones derived from it.
 */
#pragma once

#include "art/Color.h"

// The one palette of the pack: flat cartoon colours with a dark ink outline.
namespace assetgen::pal {

// More than a line colour: the gun parts in Props.cpp and the thugs' coats in Story.cpp are shades
// of it, so a change here alters those fills too.
inline constexpr Color ink = hex(0x2a2633);
inline constexpr Color white = hex(0xffffff);
inline constexpr Color paper = hex(0xf6f1e6);

inline constexpr Color suit = hex(0x343a4f);
inline constexpr Color suitLight = hex(0x4a5270);
inline constexpr Color shirt = hex(0xf4f1ea);
inline constexpr Color tie = hex(0xc8383b);
inline constexpr Color skin = hex(0xf2c59a);
inline constexpr Color skinShade = hex(0xd9a477);
inline constexpr Color hairDark = hex(0x2b2222);
inline constexpr Color hairBrown = hex(0x6b4226);
inline constexpr Color hairBlonde = hex(0xe7c35a);
inline constexpr Color shoe = hex(0x1f1c24);

// Crates and planks use this for the board face, woodDark for grooves and grain, and woodLight for
// raised boards or highlights, so the three need to stay apart in brightness.
inline constexpr Color wood = hex(0xc98f4e);
inline constexpr Color woodDark = hex(0x8c5a2b);
inline constexpr Color woodLight = hex(0xe2b173);
inline constexpr Color brick = hex(0xc0462f);
inline constexpr Color brickDark = hex(0x8e2f1f);
inline constexpr Color brickLight = hex(0xdc6a4e);
inline constexpr Color mortar = hex(0xe7d6b8);
inline constexpr Color stone = hex(0x9a9590);
inline constexpr Color stoneDark = hex(0x6e6964);
inline constexpr Color stoneLight = hex(0xc4bfb8);

inline constexpr Color metal = hex(0x8c96a3);
inline constexpr Color metalDark = hex(0x5b6470);
inline constexpr Color metalLight = hex(0xc3cbd4);
inline constexpr Color gold = hex(0xf2c03c);
inline constexpr Color goldDark = hex(0xb98a1c);

inline constexpr Color olive = hex(0x6f7d3c);
inline constexpr Color oliveDark = hex(0x4b5628);
inline constexpr Color khaki = hex(0xb9a86a);
inline constexpr Color red = hex(0xd9443a);
inline constexpr Color redDark = hex(0x9e2b25);
inline constexpr Color orange = hex(0xf08a2c);
inline constexpr Color yellow = hex(0xf7d046);
inline constexpr Color cream = hex(0xfff3c4);
inline constexpr Color green = hex(0x5ea852);
inline constexpr Color greenDark = hex(0x3b7a36);
inline constexpr Color grass = hex(0x7cc45a);
inline constexpr Color blue = hex(0x3e7cc4);
inline constexpr Color blueDark = hex(0x2a568e);
inline constexpr Color blueLight = hex(0x7fb0e6);
inline constexpr Color sky = hex(0x8fd0f0);
inline constexpr Color skyLight = hex(0xd4f0fb);
inline constexpr Color purple = hex(0x5a3d73);
inline constexpr Color bossCoat = hex(0x46325a);
inline constexpr Color pink = hex(0xf08bb0);
inline constexpr Color pinkDark = hex(0xc95b86);
inline constexpr Color grey = hex(0x9aa0a8);
inline constexpr Color greyDark = hex(0x5f6670);
inline constexpr Color wool = hex(0xf5f3ee);
inline constexpr Color night = hex(0x1b1f33);
inline constexpr Color foam = hex(0xf4fbff);
inline constexpr Color spark = hex(0xbfeaff);

}  // namespace assetgen::pal
