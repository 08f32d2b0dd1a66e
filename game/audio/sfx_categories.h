/*
 * Numbers the sounds of each category so that SFXManager can turn a sound into a position in that
 * category's list array. The values are therefore tied to the order of the lists in the data:
 * moving or inserting one shifts which clips play. The name tables at the end must keep one name
 * per value, in value order, because their length is the number of lists the sound checks expect.
 */
#pragma once
// The seventeen sound categories; a value indexes its category's array of sound lists in SFXManager.
#include "engine/core/fields.h"

namespace beehive {

// Each enumeration here starts at 0 and has no gaps, as an index needs; with two values, the
// checks expect two lists.
enum class GeneralSFX { PrimaryClick = 0, SecondaryClick = 1 };
enum class HeroSFX { Move = 0, Jump = 1, Push = 2, Surprised = 3, Nope = 4 };
// Leaves is what a ColliderVFX plays unless its sfxName field says otherwise.
enum class EnvironmentSFX { Leaves = 0, Pebbles = 1, WaterSplash = 2, HoneyDripping = 3 };
enum class RovedSFX { Poke = 0, Fly = 1, PuzzleSolved = 2 };
enum class BlueHandSFX { Appear = 0, Grab = 1 };
// A looping sound of this category can be silenced by StopVezuvizaSFX, given the same value.
enum class VezuvizaSFX { Walk = 0, BeeBallHit = 1, HeroHit = 2 };
enum class DeRuruzuSFX { Fly = 0, Interact = 1 };
enum class MiscBeesSFX {
  BeeBallFly = 0,
  BeeBallHitSwitchActivator = 1,
  BeeBallHitGround = 2,
  BeeBallExplode = 3,
  ShyEyesSigh = 4
};
enum class BeehivePropsSFX { DragHoneyBlobs = 0, PillarBridgeActivating = 1, PillarBridgeDeactivating = 2 };
enum class BeehiveHiveMiniSFX { HiveMiniUp = 0, HiveMiniDown = 1, HiveMiniMaxHeight = 2 };
enum class BeehiveBricksSFX { BrickDrag = 0, BrickDrop = 1, BrickInPlace = 2 };
enum class BeehiveHiveCellSFX { HiveCellOpening = 0, HiveCellClosing = 1, HiveCellSliding = 2, HiveCellGrowling = 3 };
enum class BeehiveConveyorJarSFX { HoneyJarDrops = 0, HoneyDropsInJar = 1, HoneyJarLidClose = 2 };
// AchievementSfxController also draws on this category, with PuzzleItemPops as its default.
enum class PuzzleActionsSFX {
  PuzzleItemPops = 0,
  PuzzleItemInSlot = 1,
  PuzzleItemInSlotSwitch = 2,
  PuzzleSolved = 3,
  PuzzleLevelFinished = 4
};
// These loops can be paused and resumed as well as stopped; all three calls need the value the
// loop was started with.
enum class MechSFX {
  RotatorActivates = 0,
  RotatorAvalableForRotation = 1,
  RotatorRotating = 2,
  RotatorShaking = 3,
  GateGoesUp = 4,
  GateGoesDown = 5,
  ToggleSwitchClick = 6,
  ToggleSwitchSlotActivated = 7,
  ElevatorPlatformMove = 8,
  ElevatorPlatformArrived = 9,
  ElevatorSwitchHit = 10
};
enum class MiscSFX {
  ObjectExplode = 0,
  JarBreak = 1,
  CheckPoint = 2,
  InteractivePlant = 3,
  InteractiveJar = 4,
  InteractiveDorur = 5,
  InteractiveCreature = 6,
  Portal = 7
};
// SFXManager sends this category to the mixer group "UI" and the others to "SFX".
enum class UI_SFX {
  Button = 0,
  ButtonClose = 1,
  ButtonBack = 2,
  PopupAchievementOpen = 3,
  PopupOpen = 4,
  PopupClose = 5,
  Toggle = 6,
  MenuItemAppear = 7,
  MenuItemDisappear = 8,
  MenuItemSelect = 9,
  MenuSettingsOpen = 10
};

}  // namespace beehive

// A value added above needs its name here too: GeneralSFX with three values but two names would
// still be checked for two lists, so a missing third list would go unreported.
ENG_ENUM_NAMES(beehive::GeneralSFX, "PrimaryClick", "SecondaryClick")
ENG_ENUM_NAMES(beehive::HeroSFX, "Move", "Jump", "Push", "Surprised", "Nope")
ENG_ENUM_NAMES(beehive::EnvironmentSFX, "Leaves", "Pebbles", "WaterSplash", "HoneyDripping")
ENG_ENUM_NAMES(beehive::RovedSFX, "Poke", "Fly", "PuzzleSolved")
ENG_ENUM_NAMES(beehive::BlueHandSFX, "Appear", "Grab")
ENG_ENUM_NAMES(beehive::VezuvizaSFX, "Walk", "BeeBallHit", "HeroHit")
ENG_ENUM_NAMES(beehive::DeRuruzuSFX, "Fly", "Interact")
ENG_ENUM_NAMES(beehive::MiscBeesSFX, "BeeBallFly", "BeeBallHitSwitchActivator", "BeeBallHitGround", "BeeBallExplode",
               "ShyEyesSigh")
ENG_ENUM_NAMES(beehive::BeehivePropsSFX, "DragHoneyBlobs", "PillarBridgeActivating", "PillarBridgeDeactivating")
ENG_ENUM_NAMES(beehive::BeehiveHiveMiniSFX, "HiveMiniUp", "HiveMiniDown", "HiveMiniMaxHeight")
ENG_ENUM_NAMES(beehive::BeehiveBricksSFX, "BrickDrag", "BrickDrop", "BrickInPlace")
ENG_ENUM_NAMES(beehive::BeehiveHiveCellSFX, "HiveCellOpening", "HiveCellClosing", "HiveCellSliding",
               "HiveCellGrowling")
ENG_ENUM_NAMES(beehive::BeehiveConveyorJarSFX, "HoneyJarDrops", "HoneyDropsInJar", "HoneyJarLidClose")
ENG_ENUM_NAMES(beehive::PuzzleActionsSFX, "PuzzleItemPops", "PuzzleItemInSlot", "PuzzleItemInSlotSwitch",
               "PuzzleSolved", "PuzzleLevelFinished")
ENG_ENUM_NAMES(beehive::MechSFX, "RotatorActivates", "RotatorAvalableForRotation", "RotatorRotating",
               "RotatorShaking", "GateGoesUp", "GateGoesDown", "ToggleSwitchClick", "ToggleSwitchSlotActivated",
               "ElevatorPlatformMove", "ElevatorPlatformArrived", "ElevatorSwitchHit")
ENG_ENUM_NAMES(beehive::MiscSFX, "ObjectExplode", "JarBreak", "CheckPoint", "InteractivePlant", "InteractiveJar",
               "InteractiveDorur", "InteractiveCreature", "Portal")
ENG_ENUM_NAMES(beehive::UI_SFX, "Button", "ButtonClose", "ButtonBack", "PopupAchievementOpen", "PopupOpen",
               "PopupClose", "Toggle", "MenuItemAppear", "MenuItemDisappear", "MenuItemSelect", "MenuSettingsOpen")
