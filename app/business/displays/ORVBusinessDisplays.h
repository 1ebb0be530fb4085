#pragma once
// What the business displays give the main windows: the segment bar of
// each business section, by the section's own display id. The displays
// themselves register here as they come; an id whose display is not here
// shows its section's bar over an empty container.

class ORVMainWindowRegistry;

void ORVRegisterBusinessDisplays(ORVMainWindowRegistry& registry);
