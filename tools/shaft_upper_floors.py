#!/usr/bin/env python3
"""Lays out the shaft's upper floors (the conveyor, the brick wall and the fish, the toggle switch, lift 4,
the hive top and the exit) as one block at the end of the shaft scene's objects, and sets the few shared
fields they need (camera bounds, level bounds, cameras, save managers). Run it again after moving things:
it drops its own block first."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = ROOT / "content/scenes/lvl_beehiveShaftConveyorLvl.json"
MARK = "UpperFloors"  # the first object of the block

FLOOR2 = 7.0   # floor 2's top
TOP = 17.0     # the top floor's top
WALL_X = 30.9  # the brick wall's first column
SHELF = 9.3    # the gallery's top, above the hero's head (the hero is 1.6 tall)
PLINTH = SHELF + 0.8
BELT_Y = 10.8  # the belt's centre (top 11.0)
BELT_X0, BELT_X1 = 35.6, 47.6


def sprite(shape, size, color, order, **kw):
    b = {"type": "SpriteRenderer", "shape": shape, "size": size, "color": color, "sortingOrder": order}
    b.update(kw)
    return b


def box(size, trigger=False, offset=None, **kw):
    b = {"type": "BoxCollider2D", "size": size}
    if trigger:
        b["isTrigger"] = True
    if offset:
        b["offset"] = offset
    b.update(kw)
    return b


def obj(name, position=None, behaviours=None, children=None, **kw):
    o = {"name": name}
    if position is not None:
        o["position"] = position
    o.update(kw)
    if behaviours:
        o["behaviours"] = behaviours
    if children:
        o["children"] = children
    return o


def wax_slab(name, x0, x1, top, depth, order=1, layer="Ground", tap=None, tag=None):
    """A walkable or resting slab of wax from x0 to x1 whose top is at `top`."""
    w = x1 - x0
    children = [
        obj("Slab", [0, -depth / 2], [sprite("RoundedRectangle", [w, depth], "#f6e3b0", order, cornerRadius=0.2,
                                             gradient=True, gradientColor="#d8bd7a", outlineColor="#c07818",
                                             outlineWidth=0.06)]),
        obj("Lip", [0, -0.1], [sprite("RoundedRectangle", [w + 0.1, 0.26], "#f8d070", order + 1, cornerRadius=0.12,
                                      outlineColor="#c07818", outlineWidth=0.04)]),
    ]
    if tap:
        tx0, tx1 = tap
        children.append(obj("TapArea", [(tx0 + tx1) / 2 - (x0 + x1) / 2, 1.0], [box([tx1 - tx0, 3.2], True)],
                            tag="Walk"))
    o = obj(name, [(x0 + x1) / 2, top], [box([w, depth], offset=[0, -depth / 2])], children, layer=layer)
    if tag:
        o["tag"] = tag
    return o


def check_point(name, x, y):
    return obj(name, [x, y], [box([1.0, 3.0], True, [0, 1.5]),
                              {"type": "CheckPointTrigger", "saveSign": name + "/Sign",
                               "sceneDataToSave": "BeehiveShaftConveyorLvl", "checkPointSfxName": "CheckPoint"}],
               [{"template": "CheckPointSign", "name": "Sign", "position": [0, 0]}])


def dorur():
    """Dorur, the shaft's keeper bee: round, striped, big wings; shown by his cutscene only."""
    return obj("Dorur", [46.0, 13.0], None, [
        obj("WingBack", [-0.2, 0.45], [sprite("Capsule", [0.9, 0.55], "#eaf6ffb0", 7,
                                               outlineColor="#9ab8c8", outlineWidth=0.03)]),
        obj("Body", [0, 0], [sprite("Capsule", [1.3, 0.95], "#e0a030", 8, gradient=True, gradientColor="#b86a10",
                                    outlineColor="#5a3208", outlineWidth=0.06)]),
        obj("Stripe1", [-0.15, 0], [sprite("RoundedRectangle", [0.16, 0.9], "#3a2208", 9, cornerRadius=0.08)]),
        obj("Stripe2", [0.2, 0], [sprite("RoundedRectangle", [0.16, 0.85], "#3a2208", 9, cornerRadius=0.08)]),
        obj("Head", [0.7, 0.15], [sprite("Circle", [0.62, 0.62], "#f0b848", 9, outlineColor="#5a3208",
                                         outlineWidth=0.05)]),
        obj("Eye", [0.84, 0.22], [sprite("Circle", [0.16, 0.16], "#2a1a08", 10)]),
        obj("Cap", [0.66, 0.47], [sprite("RoundedRectangle", [0.5, 0.16], "#7a4a12", 10, cornerRadius=0.06)]),
        obj("WingFront", [0.05, 0.5], [sprite("Capsule", [0.8, 0.5], "#f4fbffc8", 11,
                                               outlineColor="#9ab8c8", outlineWidth=0.03)]),
    ], active=False)


def top_backdrop():
    """A comb wall behind the top floor, drawn like floor 2's (the background scene covers floor 1 only)."""
    children = [obj("BackWall", [65.0, 21.5], [sprite("Rectangle", [26, 12], "#8a5a1c", -40)])]
    colors = ["#b97a22", "#a8702a", "#c4862c", "#b97a22", "#9a6424"]
    n = 0
    for row in range(8):
        y = 15.9 + row * 1.5
        x = 52.6 + (0.78 if row % 2 else 0)
        while x < 78.0:
            n += 1
            children.append(obj(f"c{n}", [round(x, 3), round(y, 2)],
                                [sprite("Hexagon", [1.728, 1.728], colors[(n * 7 + row * 3) % len(colors)], -35,
                                        outlineColor="#5a3a1a", outlineWidth=0.07)]))
            x += 1.559
    return obj("TopBackdrop", [0, 0], None, children)


def bricks():
    """Three columns of two: 31-33 below, 34-36 on top."""
    xs = [WALL_X, WALL_X + 1.3, WALL_X + 2.6]
    out = []
    for i, x in enumerate(xs):
        low, high = 31 + i, 34 + i
        out.append(obj(f"Brick{low}", [round(x, 2), round(PLINTH + 0.3, 2)],
                       [{"type": "BrickDragDrop", "id": low, "belowBricks": [],
                         "aboveBricks": [f"BrickWall/Brick{high}"]}], template="Brick"))
    for i, x in enumerate(xs):
        low, high = 31 + i, 34 + i
        out.append(obj(f"Brick{high}", [round(x, 2), round(PLINTH + 0.9, 2)],
                       [{"type": "BrickDragDrop", "id": high, "belowBricks": [f"BrickWall/Brick{low}"],
                         "aboveBricks": []}], template="Brick"))
    for o in out:
        o["template"] = "Brick"
        # template first, as the other template uses in this scene
        o2 = {"template": "Brick", "name": o["name"], "position": o["position"], "behaviours": o["behaviours"]}
        o.clear()
        o.update(o2)
    return out


def block():
    wall_mid = WALL_X + 1.3
    belt_mid = (BELT_X0 + BELT_X1) / 2
    objs = []
    objs.append(obj(MARK, None, None, None))  # marks where this block starts; an empty group
    # ---- S4: the conveyor -------------------------------------------------------------------------------
    objs.append(obj("CogGround", [30.4, FLOOR2 + 0.05], [sprite("RoundedRectangle", [1.0, 0.12], "#6b5a48", 3,
                                                                 cornerRadius=0.05)]))
    objs.append({"template": "Cog", "name": "Cog", "position": [30.4, FLOOR2 + 0.36]})
    # The slot is sunk into the floor: the placed cog's top is flush with it, so the hero walks on over it.
    objs.append(obj("CogSlot", [31.7, FLOOR2 - 0.38],
                    [box([0.8, 0.8], True, [0, 0.74]),
                     {"type": "ConveyorSwitchActivatorTrigger", "switchActivatorLayerMask": 8192,
                      "conveyorController": "Conveyor"}],
                    [obj("Socket", [0, 0], [sprite("Hexagon", [0.95, 0.95], "#4a3a2a", 2, outlineColor="#e9c25a",
                                                   outlineWidth=0.05)])]))
    # The switches are triggers: the hero walks past them; a tap still finds them.
    objs.append({"template": "ConveyorSwitch", "name": "ConveyorSwitch", "position": [33.2, FLOOR2],
                 "behaviours": [{"type": "BoxCollider2D", "size": [1.2, 1.5], "offset": [0, 0.7], "isTrigger": True}]})
    objs.append(obj("Conveyor", None, [{"type": "ConveyorController", "conveyorBelt": "Belt",
                                        "conveyorSwitch": "ConveyorSwitch", "jarInstantiator": "JarSpawner",
                                        "switchActivator": "Cog", "switchActivatorGround": "CogGround",
                                        "switchActivatorSlot": "CogSlot"}]))
    objs.append({"template": "ConveyorBelt", "name": "Belt", "position": [belt_mid, BELT_Y]})
    objs.append(obj("BeltLegs", [belt_mid, BELT_Y], None, [
        obj("LegLeft", [-5.4, -0.9], [sprite("RoundedRectangle", [0.18, 1.6], "#6e5a44", 2, cornerRadius=0.06)]),
        obj("LegRight", [5.4, -0.9], [sprite("RoundedRectangle", [0.18, 1.6], "#6e5a44", 2, cornerRadius=0.06)]),
        obj("Beam", [0, -1.6], [sprite("RoundedRectangle", [11.4, 0.14], "#6e5a44", 2, cornerRadius=0.05)]),
    ]))
    objs.append(obj("JarSpawner", [36.5, BELT_Y + 2.8],
                    [{"type": "ObjectSpawner", "objectToSpawn": "HoneyJar", "timeInterval": 4, "id": 71}],
                    [obj("Chute", [0, 0.4], [sprite("RoundedRectangle", [0.9, 1.2], "#8a6a48", 5, cornerRadius=0.12,
                                                    outlineColor="#3a2e22", outlineWidth=0.04)])]))
    objs.append(obj("JarLanding", [36.5, BELT_Y + 0.6], [box([1.2, 0.6], True), {"type": "JarHitsConveyorTrigger"}]))
    objs.append({"template": "HoneyTap", "name": "HoneyTap", "position": [41.6, BELT_Y + 0.6],
                 "behaviours": [{"type": "ActivateJarFillingTrigger", "conveyorBelt": "Belt",
                                 "conveyorController": "Conveyor"}]})
    objs.append(obj("JarCollector", [45.6, BELT_Y + 0.6],
                    [box([0.6, 0.6], True),
                     {"type": "JarCollectorTriggerController", "jarLayerMask": 4096, "timelineID": 81}],
                    [obj("Basket", [0, 0.9], [sprite("RoundedRectangle", [0.9, 0.5], "#c8902e", 5, cornerRadius=0.1,
                                                     outlineColor="#7a4a12", outlineWidth=0.05)])]))
    # Jars fall off the belt's end into the bin; the fish lands in the tub under it.
    objs.append(obj("JarBin", [48.5, BELT_Y - 0.6], [box([1.4, 1.6], True), {"type": "DestroyBasic",
                                                                             "triggerActivatesByLayer": 4096}]))
    objs.append(wax_slab("FishTub", 47.7, 49.5, SHELF + 0.3, 0.4, order=4))
    objs[-1]["children"].append(obj("Water", [0, 0.25], [sprite("RoundedRectangle", [1.7, 0.5], "#5aa0d0a0", 3,
                                                                cornerRadius=0.15)]))
    objs.append(obj("DorurTimeline", None, [
        {"type": "TimelineDirector", "timeline": "dorurJars", "playOnAwake": False},
        {"type": "TimelineController", "id": 81},
        {"type": "DorurJarsController", "dorurTimeline": "DorurTimeline", "toggleSwitchController": "ToggleSwitch"},
        {"type": "TimelineCameraBinder", "director": "DorurTimeline", "inheritLensSizeFromMainCam": False},
    ], [obj("CutsceneCamera", [50.0, 10.8], [{"type": "VirtualCamera", "priority": 0, "orthographicSize": 4.8}])]))
    objs.append(dorur())
    objs.append(obj("BeehiveShaftSwitchActivetorSignalReceiver", None, [
        {"type": "BeehiveShaftSwitchActivetorSignalReceiver", "switchActivatorController": "ToggleSwitch/Activator"}]))
    objs.append(obj("BeehiveShaftSignalReceiver", None, [
        {"type": "BeehiveShaftSignalReceiver", "dorur": "Dorur", "cutsceneCamera": "DorurTimeline/CutsceneCamera"}]))
    objs.append(obj("ConveyorZoom", None, [{"type": "CameraZoomController", "zoomInCam": "ConveyorZoom/Wide",
                                            "zoomOutCam": "ConveyorZoom/Far", "id": 2}], [
        # Low and wide enough that floor 2 (the cog, its slot, the switch, the hero) stays above the control
        # icons at the screen's bottom left, from the slot to the jar spot.
        obj("Wide", [40.5, 10.2], [{"type": "VirtualCamera", "priority": 30, "orthographicSize": 7.0}], active=False),
        obj("Far", [41.0, 11.0], [{"type": "VirtualCamera", "priority": 1, "orthographicSize": 5}]),
    ]))
    # From the cog on: the check point before it keeps the follow camera (a hero continuing there stood at
    # the wide shot's very edge).
    objs.append(obj("ConveyorZoomArea", [34.4, FLOOR2], [box([7.8, 2.0], True, [0, 1.0]),
                                                         {"type": "CameraZoomTrigger", "id": 2}], layer="HeroSensor"))
    objs.append(obj("ConveyorClue", None, [{"type": "UIClueController", "level": "BeehiveShaftConveyor",
                                            "beehiveShaftConveyorClue": "HoneyConveyor"}]))
    objs.append(obj("ConveyorClueArea", [30.4, FLOOR2 + 1.5], [box([3.0, 3.0], True),
                                                               {"type": "UIClueTrigger", "triggerActivatorLayerMask": 64,
                                                                "uiClueController": "ConveyorClue"}]))
    # ---- S5: the brick wall and the fish, on a gallery above the hero's head --------------------------------
    objs.append(wax_slab("Gallery", WALL_X - 1.2, BELT_X0 + 0.2, SHELF, 0.4, order=3))
    objs.append(obj("WallPlinth", [wall_mid, PLINTH - 0.4], [box([4.0, 0.8])], [
        obj("Stone", [0, 0], [sprite("RoundedRectangle", [4.0, 0.8], "#b88a3e", 4, cornerRadius=0.1,
                                     outlineColor="#7a4a12", outlineWidth=0.05)])], layer="Interactives"))
    objs.append(obj("BrickWall", None, [{"type": "BrickWallController", "inactivityLimit": 12, "brickRestoreTime": 2,
                                         "allBricks": [f"BrickWall/Brick{i}" for i in range(31, 37)]}],
                    bricks()))
    objs.append({"template": "Fish", "name": "Fish", "position": [wall_mid, PLINTH + 1.5],
                 "behaviours": [{"type": "FishController", "throwTarget": "FishBeltPoint", "timeWhileActive": 4}]})
    objs.append(obj("FishBeltPoint", [37.9, BELT_Y + 0.55]))
    objs.append(obj("FishConveyorArea", [37.9, BELT_Y + 0.6], [box([2.0, 0.8], True), {"type": "FishConveyorAreaTrigger"}]))
    objs.append(obj("FishExitArea", [46.6, BELT_Y + 0.6], [box([1.8, 0.8], True), {"type": "FishExitTrigger"}]))
    objs.append(obj("BrickWallClue", None, [{"type": "UIClueController", "level": "BeehiveShaftConveyor",
                                             "beehiveShaftConveyorClue": "BrickWall"}]))
    objs.append(obj("BrickWallClueArea", [36.0, FLOOR2 + 1.5], [box([4.0, 3.0], True),
                                                                {"type": "UIClueTrigger", "triggerActivatorLayerMask": 64,
                                                                 "uiClueController": "BrickWallClue"}]))
    # ---- S6: the toggle switch (the jar spot and its fly area are above) ------------------------------------
    objs.append({"template": "ToggleSwitch", "name": "ToggleSwitch", "position": [53.6, FLOOR2],
                 "behaviours": [{"type": "BoxCollider2D", "size": [1.3, 1.5], "offset": [0, 0.7], "isTrigger": True},
                                {"type": "ToggleSwitchController", "flyCollider": "JarSpotFlyArea"},
                                {"type": "ObjectExplode", "objectToExplode": "JarSpot/JarFilled"}]})
    # ---- S7: lift 4 ----------------------------------------------------------------------------------------
    lx = 56.2
    objs.append(obj("Lift4Top", [lx, TOP - 0.25]))
    objs.append(obj("Lift4Bottom", [lx, FLOOR2 - 0.25]))
    objs.append(obj("Lift4", [lx, FLOOR2 - 0.25], [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "Platform", "id": 4},
        {"type": "EscalatorTopBottomController", "escalatorPlatform": "Lift4", "topPoint": "Lift4Top",
         "bottomPoint": "Lift4Bottom", "isInitialPointBottom": True, "escalatorMovingSFX": "ElevatorPlatformMove",
         "escalatorArrivedSFX": "ElevatorPlatformArrived"}], [
        obj("Rope", [0, 6.3], [sprite("Rectangle", [0.08, 12.0], "#6b4a2b", 2)]),
        obj("Rope2", [0.85, 6.3], [sprite("Rectangle", [0.06, 12.0], "#6b4a2b", 2)]),
        obj("Rope3", [-0.85, 6.3], [sprite("Rectangle", [0.06, 12.0], "#6b4a2b", 2)]),
        obj("Floor", None, [box([2.0, 0.5]), sprite("RoundedRectangle", [2.0, 0.5], "#e0a030", 4, cornerRadius=0.12,
                                                   outlineColor="#7a4a12", outlineWidth=0.06, gradient=True,
                                                   gradientColor="#c07818")], layer="Ground"),
        obj("TapArea", [0, 1.6], [box([2.0, 3.2], True)], tag="Walk"),
        obj("Trigger", [0, 0.8], [box([1.2, 1.0], True),
                                  {"type": "HeroPlatformTrigger", "platformID": 4, "platformRb": "Lift4"},
                                  {"type": "EscalatorActivator", "id": 4}], layer="Platform"),
    ], layer="Platform"))
    objs.append(obj("CamSwapTop", [lx, 13.0], [box([2.6, 6.0], True),
                                              {"type": "CameraTrigger", "customInspectorObjects": {
                                                  "swapCameras": True, "cameraReferenceLeft": "FollowCameraUpper",
                                                  "cameraReferenceRight": "FollowCameraTop", "verticalCheck": True}}]))
    # ---- S8: the top floor ----------------------------------------------------------------------------------
    objs.append(top_backdrop())
    objs.append(wax_slab("TopFloor", 57.3, 74.0, TOP, 1.6, tap=(57.3, 72.6)))
    objs.append(obj("TopClickBarrierLeft", [55.15, TOP], tag="ClickBarrier"))
    objs.append(obj("TopWallRight", [75.1, TOP + 4.0], [box([2.2, 10.0])], [
        obj("Column", None, [sprite("RoundedRectangle", [2.2, 10.0], "#d8bd7a", 3, cornerRadius=0.4, gradient=True,
                                    gradientColor="#c07818", outlineColor="#a85a12", outlineWidth=0.1)])],
                    tag="Wall", layer="Ground"))
    objs.append(obj("TopClickBarrierRight", [73.2, TOP], tag="ClickBarrier"))
    objs.append(obj("StreamOut", [58.6, TOP], [box([0.6, 3.0], True, [0, 1.5]),
                                               {"type": "SceneLoadTrigger", "scenesToUnload":
                                                ["lvl_beehiveShaftConveyorLvl_background"]}]))
    # The dome hangs low enough that the bee put away in it stays inside the next level's bounds (its file
    # carries the place on). Once the bee is in, the blocker behind the hero keeps the walk from going back to the lift.
    objs.append({"template": "HiveTopOpening", "name": "HiveTop", "position": [61.0, TOP],
                 "overrides": {"Dome": {"position": [0, 3.9]},
                               "ClickBlocker": {"position": [-2.6, 1.5],
                                                "behaviours": [{"type": "BoxCollider2D", "size": [0.5, 3.0]}]}}})
    objs.append(check_point("CheckPoint3", 63.5, TOP))
    objs.append(obj("HeroLeavesLevel", [67.0, TOP], [box([0.6, 3.0], True, [0, 1.5]),
                                                      {"type": "HeroEntersNewLevelTrigger", "heroObjectLayer": 64,
                                                       "isEnteringNewLvl": True}]))
    objs.append(obj("Exit", [69.5, TOP], [
        box([1.2, 3.0], True, [0, 1.5]),
        {"type": "LevelTransitionTrigger", "exitingObjectLayer": 64, "exitBlocker": "Exit/Blocker",
         "doActionsWithExitingObject": True, "deactivateCollidingObject": True, "deactivateCollidingObjectAfter": 0.6,
         "moveExitingObjectTo": "Exit/Gate/PortalCenter", "isHerePortal": True, "portal": "Exit/Gate/Portal",
         "portalSfxName": "Portal", "sfxName": "PuzzleLevelFinished"}], [
        {"template": "LevelExitPortal", "name": "Gate", "position": [0, 0]},
        obj("Blocker", [-1.6, 0], [box([0.4, 3.0], offset=[0, 1.5])], active=False, layer="Ground")]))
    objs.append(obj("CameraBoundsTop", [63.0, 19.5], [box([26.0, 12.0], True)], layer="Ignore Raycast"))
    objs.append(obj("FollowCameraTop", [60.0, 19.5], [
        {"type": "VirtualCamera", "priority": 10, "orthographicSize": 5, "enabled": False},
        {"type": "CameraFraming", "trackedObjectOffset": [1.5, 2.2, 0], "damping": [0.45, 0.35], "deadZone": [1.2, 0.6]},
        {"type": "CameraConfiner2D", "boundingShape": "CameraBoundsTop"},
        {"type": "CameraFollowHero", "followCamera": "FollowCameraTop"},
        {"type": "CameraReference", "cameraID": 3, "confiner": "CameraBoundsTop"}]))
    return objs


def shared(objects):
    by = {o["name"]: o for o in objects}

    def behaviour(name, type_):
        return next(b for b in by[name]["behaviours"] if b["type"] == type_)

    lsm = behaviour("LevelSceneManager", "LevelSceneManager")
    lsm["nextLevelScene"] = "lvl_beehiveSubLvl"
    lsm["boundsMax"] = [78, 26]
    # Camera 1 frames a continue anywhere in the level, the top floor included.
    cb = by["CameraBounds"]
    cb["position"] = [35.25, 10.25]
    next(b for b in cb["behaviours"] if b["type"] == "BoxCollider2D")["size"] = [81.5, 31.5]
    cams = behaviour("CameraManager", "CameraManager")["cameras"]
    if not any(c["cameraID"] == 3 for c in cams):
        cams.append({"cameraID": 3, "virtualCamera": "FollowCameraTop"})
    saves = by["SaveManagers"]["behaviours"]
    have = {b["type"] for b in saves}
    if "BeehiveConveyorSavLoadManager" not in have:
        saves.append({"type": "BeehiveConveyorSavLoadManager", "conveyorController": "Conveyor"})
    if "BeehiveShaftToggleSwitchSaveLoadManager" not in have:
        saves.append({"type": "BeehiveShaftToggleSwitchSaveLoadManager", "toggleSwitchController": "ToggleSwitch"})
    # Floor 2's right wall stops at the top floor, which runs on over it; its walk band leaves lift 4's to it.
    wall = by["Floor2WallRight"]
    wall["position"] = [58.6, 11.5]
    next(b for b in wall["behaviours"] if b["type"] == "BoxCollider2D")["size"] = [2.2, 11.0]
    for c in wall.get("children", []):
        for b in c.get("behaviours", []):
            if b["type"] == "SpriteRenderer":
                b["size"] = [2.2, 11.0]
    # The way back still leads to the beginning level; the exit goes on to the next level.
    way_back = next(c for c in by["Level"]["children"] if c["name"] == "WayBack")
    next(b for b in way_back["behaviours"] if b["type"] == "LevelTransitionTrigger")["levelScene"] = \
        "lvl_beehiveBeginningLvl"
    # Lift 4's walk band lies between floor 2's right barrier and the top floor's left one.
    by["Floor2ClickBarrier"]["position"] = [57.25, 7.0]
    floor2 = by["Floor2"]
    tap = next(c for c in floor2["children"] if c["name"] == "TapArea")
    x0 = floor2["position"][0] + tap["position"][0] - tap["behaviours"][0]["size"][0] / 2
    x1 = 55.1
    tap["position"][0] = round((x0 + x1) / 2 - floor2["position"][0], 3)
    tap["behaviours"][0]["size"][0] = round(x1 - x0, 3)


def main():
    d = json.loads(SCENE.read_text())
    objects = d["objects"]
    if any(o["name"] == MARK for o in objects):
        objects[:] = objects[:next(i for i, o in enumerate(objects) if o["name"] == MARK)]
    shared(objects)
    objects.extend(block())
    SCENE.write_text(json.dumps(d, indent=1, ensure_ascii=False))


if __name__ == "__main__":
    sys.exit(main())
