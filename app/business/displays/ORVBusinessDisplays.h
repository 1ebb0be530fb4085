#pragma once
// What the business displays give the main windows: the segment bar of
// each business section, by the section's own display id, and the
// displays built so far by theirs (the dashboard, the month and cross
// tables, the lists of third parties, of receipt and expense categories
// and of deals, the outstanding amounts). An id whose display is not here
// shows its section's bar over an empty container.

class ORVMainWindowRegistry;

// The segment bar of each business section.
void ORVRegisterBusinessSegmentBars(ORVMainWindowRegistry& registry);
// The business displays built so far.
void ORVRegisterBusinessDisplays(ORVMainWindowRegistry& registry);
