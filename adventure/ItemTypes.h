#pragma once

// Item types by the name of their picture; a tool's type is also the tag of
// its picture in the HUD and its number in "useProp".

namespace itemtype {

inline constexpr int kFishingRod = 0;
inline constexpr int kBox = 1;
inline constexpr int kDoorSquare = 2;
inline constexpr int kDoorArch = 3;
inline constexpr int kKeyBronze = 4;
inline constexpr int kKeyGold = 5;
inline constexpr int kCabinet = 6;
inline constexpr int kLadder = 7;
inline constexpr int kGrass = 8;
inline constexpr int kCage = 9;
inline constexpr int kDoorGlow = 10;
inline constexpr int kChest = 11;
inline constexpr int kBedGlow = 12;
inline constexpr int kJewelry = 13;
inline constexpr int kDoorWood = 14;
inline constexpr int kMushroom = 15;
inline constexpr int kOrange = 16;
inline constexpr int kBucket = 17;
inline constexpr int kPoleRed = 18;
inline constexpr int kPoleYellow = 19;
inline constexpr int kBird = 20;
inline constexpr int kShoes = 21;
inline constexpr int kCheese = 22;
inline constexpr int kStool = 23;
inline constexpr int kPot = 24;
inline constexpr int kPumpkin = 25;
inline constexpr int kMouse = 26;
inline constexpr int kRadish = 27;
inline constexpr int kCandle = 28;
inline constexpr int kHole = 29;
inline constexpr int kWandCage = 30;
inline constexpr int kTransfer = 31;
inline constexpr int kGate = 32;
inline constexpr int kWand = 33;
inline constexpr int kCake = 34;
inline constexpr int kCauldron = 35;
inline constexpr int kArmour = 36;
inline constexpr int kCirrus = 37;
inline constexpr int kSword = 38;
inline constexpr int kBomb = 39;
inline constexpr int kDoorIron = 40;
inline constexpr int kWood = 41;
inline constexpr int kPlate = 42;
inline constexpr int kPulleySwitch = 43;
inline constexpr int kDoorSwitch = 44;
inline constexpr int kShoe = 45;
inline constexpr int kPrison = 46;

// Past the named types: a level re-types an item with one of these keys
// to tell alike items apart.
inline constexpr int kFirstKey = 47;
inline constexpr int kCat = 50;
// Where the gem is used, in level five.
inline constexpr int kGemPlace = 51;
// Level five's other glows: two more transfers and a second gate.
inline constexpr int kTransferTwo = 52;
inline constexpr int kTransferThree = 53;
inline constexpr int kGateTwo = 54;
// The number under which the gem is used up.
inline constexpr int kGemUsed = 55;

} // namespace itemtype
