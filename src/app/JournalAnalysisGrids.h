// The grids of the journal's analysis view, set up as the main window shows them (and as a benchmark measures
// them): the analysis level over the snapshot's headers, grouped by month and group, each header expanding to its
// posting lines, and the notes level over the snapshot's posting lines, grouped by month, group and document.
#pragma once

namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}

// Columns, grouping, footer, incremental search and the detail level of the lines in `lines` (on DOWOD).
void SetUpAnalysisGrid(ui::DataGrid& grid, db::Dataset& lines);
// Columns, grouping, footer and incremental search of the notes level.
void SetUpNotesGrid(ui::DataGrid& grid);
