#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleGrid.h"
#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/ZVPool.h"
#include "framework/ZVSoundHelper.h"
#include "puzzle/BouncePath.h"
#include "puzzle/BubbleProgress.h"
#include "puzzle/ComboProgress.h"
#include "puzzle/RemainPlusMinusHandler.h"
#include "puzzle/ClearPump.h"
#include "puzzle/CloudPump.h"
#include "puzzle/CreatePump.h"
#include "puzzle/EndPump.h"
#include "puzzle/FailPump.h"
#include "puzzle/GuideArea.h"
#include "puzzle/IdlePump.h"
#include "puzzle/MatchPump.h"
#include "puzzle/MatchSearch.h"
#include "screens/Director.h"
#include "services/Wallet.h"
#include "ui/ChangeShine.h"
#include "screens/PlaySceneHandler.h"
#include "puzzle/PuzzleCtrlShared.h"

using engine::Vector3;
using Debugger = Zorvane::Diagnostics::Debugger;
using namespace puzzlectrl;

// ---- rotating boards -------------------------------------------------------------

void PuzzleCtrl::DestroyByWall(int /*x*/, int /*y*/) {}

void PuzzleCtrl::Drop2() {}
