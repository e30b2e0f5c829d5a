// Table rows in scenarios. "table PATH [like LAYOUT.db]" writes the rows of its block into a table file before a
// window starts (making the file when it is missing); "expect-rows PATH" checks the rows a table file holds
// afterwards. A block's first line names the fields, every further line gives one row's values in that order:
//
//   table FK/SYSTEM/Oper7.db like Operator.db
//     OPRSYMB  OPRNAZWA        OPRPASW
//     "00"     "ADMINISTRATOR" "TAJNE"
//   end
//
// A missing file is made with the layout of the shared table of the same name (qjTables), or of the one named
// after "like". Values are texts as a window would assign them ("" is empty; numbers with "." or ","; Booleans
// 1/0). expect-rows compares the table's rows in key order with the block's rows, only the fields named, texts
// exactly and numbers as numbers; a block without rows (or without lines) expects an empty table.
#pragma once

namespace scenario {

void registerTableCommands();

}  // namespace scenario
