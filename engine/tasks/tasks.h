#pragma once
// Timed sequences, awaitable tasks and background jobs, all resumed on the world's main loop.
//   sequence.h    eng::Sequence, eng::SequenceHandle: timed behaviour owned by a behaviour
//   task.h        eng::Task<T>, eng::TaskSource<T>: linear asynchronous flows
//   awaitables.h  what both can co_await: frames, physics steps, seconds, conditions, scene loads,
//                 eng::RunInBackground jobs
//   scheduler.h   eng::TaskScheduler, the EngineSystem behind them (eng::tasks::Install / Get)
#include "engine/tasks/awaitables.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/sequence.h"
#include "engine/tasks/task.h"
