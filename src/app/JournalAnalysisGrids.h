// The grids of the journal's analysis view, set up as the main window shows them (and as a benchmark measures
// them): the analysis level over the snapshot's headers, grouped by month and group, each header expanding to its
// posting lines, and the notes level over the snapshot's posting lines, grouped by month, group and document.
#pragma once

#include <vector>

#include "ui/datagrid.h"

namespace db {
class Dataset;
}

// Columns, grouping, footer, incremental search and the detail level of the lines in `lines` (on DOWOD).
void SetUpAnalysisGrid(ui::DataGrid& grid, db::Dataset& lines);
// Columns, grouping, footer and incremental search of the notes level.
void SetUpNotesGrid(ui::DataGrid& grid);
// The columns of a document header that the journal grid and the analysis grid show alike, from "Suma dowodu" to
// "Typ zakupu": the document's sum, the contractor and invoice, the register and payment dates, the header text
// with the row count, the net, VAT and gross sums with their totals and the net and VAT by rate.
std::vector<ui::GridColumn> JournalHeaderSumColumns();
