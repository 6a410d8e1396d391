// Some system calls block for long on a busy or slow disk: a sync of many
// files, or removing a folder whose blocks the disk releases one by one.
// runAside() makes such a call on a thread of its own while the window's
// thread keeps passing through the checkpoint, so the window never waits.
#pragma once

#include <functional>

#include "engine/engine_host.h"

namespace orvella {

// Returns once `work` has finished. `work` must touch nothing the window's
// thread uses meanwhile (plain system calls on paths of its own).
void runAside(EngineHost& host, const std::function<void()>& work);

}  // namespace orvella
