// The events that a registration can choose, by the kind of object it is
// made on: the library's table of 138 rows, grouped by kind 0, 1, 4, 2, 3.
#include "gui_notifications.h"

namespace {

constexpr EventTableRow kEvents[EVENT_TABLE_ROWS] = {
    // server
    {168, 0}, {183, 0}, {187, 0}, {3059, 0}, {3060, 0}, {201, 0}, {3076, 0}, {170, 0}, {3079, 0}, {3080, 0},
    {3081, 0}, {3082, 0}, {3083, 0}, {3084, 0}, {3091, 0}, {3092, 0}, {3219, 0}, {3065, 0}, {3195, 0}, {199, 0},
    {3066, 0}, {211, 0}, {171, 0}, {169, 0}, {3237, 0},
    // the kind that no dialog offers
    {168, 1}, {183, 1}, {187, 1}, {3059, 1}, {3060, 1}, {201, 1}, {170, 1}, {3079, 1}, {3080, 1}, {3081, 1},
    {3082, 1}, {3083, 1}, {3084, 1}, {3091, 1}, {3092, 1}, {3219, 1}, {3065, 1}, {199, 1}, {3066, 1}, {211, 1},
    {171, 1}, {169, 1},
    // queue
    {168, 4}, {187, 4}, {3062, 4}, {3079, 4}, {3063, 4}, {234, 4}, {3064, 4}, {3080, 4}, {3081, 4}, {3082, 4},
    {3083, 4}, {3084, 4}, {3194, 4}, {237, 4}, {3196, 4}, {238, 4}, {3236, 4}, {3238, 4}, {170, 4}, {3195, 4},
    {3065, 4}, {199, 4}, {3066, 4}, {171, 4}, {169, 4},
    // job
    {167, 2}, {175, 2}, {172, 2}, {173, 2}, {174, 2}, {3248, 2}, {3080, 2}, {3082, 2}, {168, 2}, {184, 2},
    {3067, 2}, {179, 2}, {187, 2}, {3059, 2}, {203, 2}, {3068, 2}, {193, 2}, {196, 2}, {3060, 2}, {204, 2},
    {200, 2}, {3077, 2}, {205, 2}, {3069, 2}, {3078, 2}, {206, 2}, {3081, 2}, {3083, 2}, {3084, 2}, {208, 2},
    {207, 2}, {209, 2}, {191, 2}, {3061, 2}, {170, 2}, {3065, 2}, {199, 2}, {3066, 2}, {3091, 2}, {171, 2},
    {169, 2},
    // printer
    {168, 3}, {187, 3}, {3059, 3}, {3071, 3}, {3061, 3}, {3074, 3}, {3072, 3}, {3073, 3}, {188, 3}, {3062, 3},
    {3080, 3}, {3081, 3}, {3082, 3}, {3083, 3}, {3084, 3}, {3085, 3}, {3087, 3}, {3088, 3}, {3089, 3}, {210, 3},
    {170, 3}, {3065, 3}, {199, 3}, {171, 3}, {169, 3},
};

// The dialogs' table: the library's rows without 3237 (server) and 3196
// (queue), then two empty rows; its rows index the saved event choices.
struct DialogTable {
  EventTableRow rows[EVENT_TABLE_ROWS]{};
  DialogTable() {
    int n = 0;
    for (const EventTableRow& row : kEvents)
      if (!(row.event == 3237 && row.kind == EVENT_KIND_SERVER) && !(row.event == 3196 && row.kind == EVENT_KIND_QUEUE))
        rows[n++] = row;
  }
};

}  // namespace

const EventTableRow* GuiEventTable() { return kEvents; }

const EventTableRow* GuiDialogEventTable() {
  static const DialogTable table;
  return table.rows;
}
