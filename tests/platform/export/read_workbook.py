#!/usr/bin/env python3
# Reads a workbook written by the export writers with an independent reader (xlrd for .xls, openpyxl for
# .xlsx) and prints what it found, one fact a line, fields separated by tabs:
#   sheet  <name>
#   size   <rows> <columns>
#   width  <column> <width in characters, padding included>
#   level  <row> <outline level>               (rows with a level above 0)
#   cell   <row> <column> n <repr of the float> <bold 0/1> <number format>
#   cell   <row> <column> s <text> <bold 0/1>  (text with \ \n \r \t written as \\ \n \r \t)
# Empty cells are not listed. With --summary only sheet, size and the cells of the first and last two rows are
# printed, without formatting (for the big sheets).
import sys


def esc(s):
    return s.replace('\\', '\\\\').replace('\n', '\\n').replace('\r', '\\r').replace('\t', '\\t')


def put(*fields):
    sys.stdout.write('\t'.join(str(f) for f in fields) + '\n')


def xls(path, summary):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=not summary)
    sh = book.sheet_by_index(0)
    put('sheet', sh.name)
    put('size', sh.nrows, sh.ncols)
    if not summary:
        for c, info in sorted(sh.colinfo_map.items()):
            put('width', c, info.width / 256.0)
        for r, info in sorted(sh.rowinfo_map.items()):
            if info.outline_level:
                put('level', r, info.outline_level)
    rows = range(sh.nrows)
    if summary:
        rows = sorted(set([0, 1, sh.nrows - 2, sh.nrows - 1]) & set(rows))
    for r in rows:
        for c in range(sh.row_len(r)):
            cell = sh.cell(r, c)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            bold, fmt = 0, ''
            if not summary:
                xf = book.xf_list[cell.xf_index]
                bold = 1 if book.font_list[xf.font_index].weight >= 700 else 0
                fmt = book.format_map[xf.format_key].format_str
            if cell.ctype == xlrd.XL_CELL_NUMBER:
                put('cell', r, c, 'n', repr(float(cell.value)), bold, fmt)
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                put('cell', r, c, 's', esc(cell.value), bold)
            else:
                put('cell', r, c, '?', repr(cell.value), bold)


def xlsx(path, summary):
    import openpyxl
    from openpyxl.utils import get_column_letter
    book = openpyxl.load_workbook(path, read_only=summary)
    sh = book.worksheets[0]
    put('sheet', sh.title)
    nrows, ncols = (sh.max_row, sh.max_column)
    if nrows == 1 and ncols == 1 and sh.cell(1, 1).value is None:
        nrows, ncols = 0, 0
    put('size', nrows, ncols)
    if not summary:
        for key, dim in sorted(sh.column_dimensions.items()):
            if dim.customWidth:
                for c in range(dim.min, dim.max + 1):
                    put('width', c - 1, dim.width)
        for r, dim in sorted(sh.row_dimensions.items()):
            if dim.outline_level:
                put('level', r - 1, dim.outline_level)
    wanted = None
    if summary:
        wanted = set([1, 2, nrows - 1, nrows])
    for r, row in enumerate(sh.iter_rows(), start=1):
        if wanted is not None and r not in wanted:
            continue
        for c, cell in enumerate(row, start=1):
            if cell.value is None:
                continue
            bold = 0 if summary else (1 if cell.font.b else 0)
            fmt = '' if summary else cell.number_format
            if cell.data_type == 'n':
                put('cell', r - 1, c - 1, 'n', repr(float(cell.value)), bold, fmt)
            elif cell.data_type == 's':
                put('cell', r - 1, c - 1, 's', esc(cell.value), bold)
            else:
                put('cell', r - 1, c - 1, '?', repr(cell.value), bold)


def main():
    args = sys.argv[1:]
    summary = '--summary' in args
    args = [a for a in args if a != '--summary']
    path = args[0]
    if path.lower().endswith('.xlsx'):
        xlsx(path, summary)
    else:
        xls(path, summary)


main()
