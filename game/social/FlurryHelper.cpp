/*
 * Flattens an event's parameters into one comma-joined text and passes it with the name to the
 * Android host; level events are ordinary events with a single parameter.
 */
#include "game/social/FlurryHelper.h"

#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"

void FlurryHelper::submitEvent(const std::string& name, const Parameters& parameters)
{
    AndroidFlurryEventJNI(name.c_str(), parameterText(parameters).c_str());
}

void FlurryHelper::submitLevelEvent(const std::string& name, int level)
{
    submitEvent(name, {{AnalyticsEvents::kLevelNumber, Helpers::itos(level)}});
}

std::string FlurryHelper::parameterText(const Parameters& parameters)
{
    std::string text;
    for (const auto& [key, value] : parameters) {
        text += key + "," + value + ",";
    }
    // The loop leaves one trailing comma; without parameters there is none, and pop_back on an
    // empty string is undefined.
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}
