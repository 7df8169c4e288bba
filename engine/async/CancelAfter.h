#pragma once

#include "engine/core/CancellationTokenSource.h"

namespace engine {

// Cancels `source` after `seconds` of scaled game time, at an Update point (see TaskScheduler). The
// timer stops if the source is cancelled earlier.
void CancelAfter(const CancellationTokenSource& source, float seconds);
// Same in unscaled time.
void CancelAfterUnscaled(const CancellationTokenSource& source, float seconds);

}  // namespace engine
