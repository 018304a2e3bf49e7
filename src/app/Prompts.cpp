/*
 * Tells failures in the error box and passes them on as Told, so callers only have to stop.
 */
#include "Prompts.h"

namespace pitvault::app {

void reportError(Prompts& prompts, const std::string& text) {
    prompts.showError("Error", text);
}

Reported reportFailure(Prompts& prompts, const Result<void>& result) {
    if (!result) {
        reportError(prompts, result.error());
        return fail(Told{});
    }
    return {};
}

}  // namespace pitvault::app
