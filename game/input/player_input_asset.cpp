// The game's one statement of which device controls it listens to, in the action-asset format.
#include "game/input/player_input_asset.h"

namespace beehive {

// The maps Hero, Companion, Interactives and InputCheck each have a press and a position action
// bound to the same controls: the touchscreen and the general pointer. The bindings therefore do
// not tell these maps apart; which of them respond to a finger depends on which actions are
// enabled. UI Controls differs: its Point and Left Click name the mouse and the touch* paths
// instead of primaryTouch. When a control is added for touch input, the parallel actions in the
// other maps need the same binding if they are to keep responding alike.
const std::string& PlayerInputAssetText() {
  // The map and action names are the keys PlayerInput::BindMaps looks up, so renaming or removing
  // one here without changing it there makes a wrapper built from this text throw. Order is free,
  // as the lookup goes by name: InputCheck lists its press before its position, the other touch
  // maps the reverse. InteractivesDragAndMove mixes button and delta controls, which is why its
  // expectedControlType is left empty: its value may come from a press or from a movement, so a
  // reader cannot assume a Vector2. The raw string ends only at its json delimiter, so quotes,
  // braces and slashes need no escaping.
  static const std::string text = R"json(
{
 "name": "PlayerInput",
 "maps": [
  {
   "name": "Hero",
   "id": "23f210ac-aef3-d532-045f-021150516d82",
   "actions": [
    {
     "name": "TouchPosition",
     "id": "bc912dff-27f9-9157-c164-762c1c5ea7ef",
     "type": "Value",
     "expectedControlType": "Vector2",
     "initialStateCheck": true,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/primaryTouch/position",
       "id": "9c19c42c-db06-8e17-aec9-ab4322fd7f8c",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/position",
       "id": "1526914d-7c4d-6b89-967b-cd05e619d8ce",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "TouchPress",
     "id": "243cf703-e964-e8fa-5246-150752787677",
     "type": "Button",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/Press",
       "id": "33ba3d66-b393-6a3b-6d85-c28a6ba3e1bf",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/press",
       "id": "bd2c11b5-1750-ab92-ba92-be6d6e1444f2",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    }
   ]
  },
  {
   "name": "Companion",
   "id": "668390de-93e8-2316-4adb-b2387e4b9d48",
   "actions": [
    {
     "name": "CompanionTouchPosition",
     "id": "baa759af-6b19-37c7-641f-48a3af64b7bf",
     "type": "Value",
     "expectedControlType": "Vector2",
     "initialStateCheck": true,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/primaryTouch/position",
       "id": "6d7124aa-94fd-195c-3c14-b4ee54475cca",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/position",
       "id": "2756bc0b-b716-ac81-abef-54c0b9abf6c2",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "CompanionTouchPress",
     "id": "0e323354-6657-8681-ff81-aa2a0b445f66",
     "type": "Button",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/Press",
       "id": "43222e14-add5-25e0-d8f2-5e5def1b7f96",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/press",
       "id": "8e4765bc-43fa-ad24-57ce-d9bf6cf344ac",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    }
   ]
  },
  {
   "name": "Interactives",
   "id": "625b40fe-7764-2c79-c0ac-0d424ca0471e",
   "actions": [
    {
     "name": "InteractivesTouchPosition",
     "id": "a786cdad-d007-0cb5-c8a7-e78d091744c3",
     "type": "Value",
     "expectedControlType": "Vector2",
     "initialStateCheck": true,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/primaryTouch/position",
       "id": "c56ba9b6-382d-6f5f-bd69-9c1a8d913c2d",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/position",
       "id": "35ce18c8-0082-cef8-bb68-922a0d2aac52",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "InteractivesTouchPress",
     "id": "202f0525-c579-9704-a701-858e76815a23",
     "type": "Button",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/Press",
       "id": "64651371-4d91-3f73-ef61-870a381cedc1",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/press",
       "id": "bc79ac07-208d-adf1-9a72-66d255a43e25",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "InteractivesDragAndMove",
     "id": "67e73476-b9a5-cfc7-4383-da98988ba95f",
     "type": "Value",
     "expectedControlType": "",
     "initialStateCheck": true,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Mouse>/leftButton",
       "id": "ce5fbf72-1831-64cd-c200-1a398ea9ba3f",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Touchscreen>/primaryTouch/press",
       "id": "bb4855a9-10a2-0103-731b-e985249da8dd",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Mouse>/delta",
       "id": "d7df8362-b25c-c24a-0d97-e0fc2dad0f9f",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Touchscreen>/primaryTouch/delta",
       "id": "152a4b03-11a2-647b-ef77-827740b4d486",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    }
   ]
  },
  {
   "name": "UI Controls",
   "id": "eeeeffaf-9ee8-c3a4-9a9d-45f8a24e131d",
   "actions": [
    {
     "name": "Cancel",
     "id": "2cf2d7bf-62a2-acb9-d0d6-b8a5a8e55b85",
     "type": "PassThrough",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "*/{Cancel}",
       "id": "bde2d2b2-5858-7d4f-e947-fad4d2a4efb1",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "Submit",
     "id": "46349fc7-d8e5-db28-89a5-4063ad1707d7",
     "type": "PassThrough",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "*/{Submit}",
       "id": "4f9a8168-acff-1974-5af3-f5e7f8201aa4",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Gamepad>/buttonSouth",
       "id": "0e560ae6-c81d-8f93-0b71-612598cfc268",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "Point",
     "id": "2437fb26-6eeb-5df6-0c79-543618f414d4",
     "type": "PassThrough",
     "expectedControlType": "Vector2",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Mouse>/position",
       "id": "112a1c08-8b41-bd97-dfb0-57e70fc134ea",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Touchscreen>/touch*/position",
       "id": "159439ff-4d17-4bec-1233-ec6e8bda7a4b",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "Left Click",
     "id": "dc6f2709-b60d-20b7-0eb7-a16cc7b48949",
     "type": "PassThrough",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Mouse>/leftButton",
       "id": "a9bc9488-03c8-a0c1-e185-0387ca9a369a",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Touchscreen>/touch*/press",
       "id": "93d10a0a-c3b1-0361-6356-62749dcaa554",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    }
   ]
  },
  {
   "name": "InputCheck",
   "id": "48321397-39b3-db91-0eeb-91aa97d13949",
   "actions": [
    {
     "name": "InputCheckTouchPress",
     "id": "304d1200-f595-3ae8-684a-3a5a67a384d9",
     "type": "Button",
     "expectedControlType": "Button",
     "initialStateCheck": false,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/Press",
       "id": "ed6966c5-bbab-493c-64b8-2a53593cf3f9",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/press",
       "id": "2b93b689-1fdc-42d3-d9fe-1358c8246834",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    },
    {
     "name": "InputCheckTouchPosition",
     "id": "e23380ff-dcab-c1c0-c0a6-c580b2bbe770",
     "type": "Value",
     "expectedControlType": "Vector2",
     "initialStateCheck": true,
     "interactions": "",
     "processors": "",
     "bindings": [
      {
       "path": "<Touchscreen>/primaryTouch/position",
       "id": "830803b2-61c0-21cb-c7be-c7e6229211c8",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      },
      {
       "path": "<Pointer>/position",
       "id": "8a44613c-3868-0aa7-f4ae-f04c1d29e0f2",
       "name": "",
       "groups": "",
       "interactions": "",
       "processors": ""
      }
     ]
    }
   ]
  }
 ],
 "controlSchemes": []
}
)json";
  // The text is built on the first call and the same object is returned by reference on later
  // ones, so calling again costs no copy. Initialisation of a local static is thread-safe in C++
  // and also works when the first call comes from another file's static initialiser. The reference
  // stays valid until static destruction at program exit.
  return text;
}

}  // namespace beehive
