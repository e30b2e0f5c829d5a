#!/usr/bin/env python3
# Checks the parts of an .xls workbook stream that xlrd does not read but Excel relies on: record lengths,
# the sheet offset in BOUNDSHEET, the EXTSST index into the shared strings (split into CONTINUE records),
# and the INDEX and DBCELL offsets of the row blocks. Prints "ok" or one problem a line.
import struct
import sys
from xlrd import compdoc

problems = []


def problem(text):
    problems.append(text)


with open(sys.argv[1], 'rb') as f:
    stream = compdoc.CompDoc(f.read(), logfile=sys.stderr).get_named_stream('Workbook')

# All records up to the worksheet's EOF: (position, type, data).
records = []
pos = 0
eofs = 0
while pos + 4 <= len(stream) and eofs < 2:
    rtype, length = struct.unpack_from('<HH', stream, pos)
    if length > 8224:
        problem('record 0x%04X at %d is %d bytes long' % (rtype, pos, length))
    records.append((pos, rtype, stream[pos + 4:pos + 4 + length]))
    if rtype == 0x000A:
        eofs += 1
    pos += 4 + length
at = {p: (t, d) for p, t, d in records}

# BOUNDSHEET points at the worksheet's BOF.
sheet_bof = None
for p, t, d in records:
    if t == 0x0085:
        sheet_bof = struct.unpack_from('<I', d, 0)[0]
if sheet_bof not in at or at[sheet_bof][0] != 0x0809 or struct.unpack_from('<H', at[sheet_bof][1], 2)[0] != 0x10:
    problem('BOUNDSHEET does not point at a worksheet BOF')

# Shared strings: where each text starts (stream position, offset in its record).
starts = []
unique = None
i = next(k for k, r in enumerate(records) if r[1] == 0x00FC)
rec_pos, data = records[i][0], records[i][2]
total, unique = struct.unpack_from('<II', data, 0)
off = 8
for n in range(unique):
    if off + 3 > len(data):
        if off != len(data):
            problem('text %d: header split between records' % n)
        i += 1
        rec_pos, data = records[i][0], records[i][2]
        if records[i][1] != 0x003C:
            problem('SST goes on in a record 0x%04X' % records[i][1])
        off = 0
    starts.append((rec_pos + 4 + off, 4 + off))
    cch, flags = struct.unpack_from('<HB', data, off)
    off += 3
    left = cch
    while True:
        size = 2 if flags & 1 else 1
        take = min(left, (len(data) - off) // size)
        off += take * size
        left -= take
        if left == 0:
            break
        if off != len(data):
            problem('text %d: a character split between records' % n)
        i += 1
        rec_pos, data = records[i][0], records[i][2]
        if records[i][1] != 0x003C:
            problem('SST goes on in a record 0x%04X' % records[i][1])
        flags = data[0]
        off = 1
if off != len(data):
    problem('SST: %d bytes after the last text' % (len(data) - off))
ext = records[i + 1]
if ext[1] != 0x00FF:
    problem('EXTSST does not follow the SST')
else:
    dsst = struct.unpack_from('<H', ext[2], 0)[0]
    buckets = [struct.unpack_from('<IHH', ext[2], 2 + 8 * k) for k in range((len(ext[2]) - 2) // 8)]
    if dsst < 8 or len(buckets) != (unique + dsst - 1) // dsst or len(buckets) > 128:
        problem('EXTSST: %d texts a bucket, %d buckets for %d texts' % (dsst, len(buckets), unique))
    for k, (ib, cb, _) in enumerate(buckets):
        if k * dsst < len(starts) and (ib, cb) != starts[k * dsst]:
            problem('EXTSST bucket %d: (%d, %d), text starts at %s' % (k, ib, cb, starts[k * dsst]))

# INDEX and DBCELL.
sheet = [r for r in records if r[0] >= sheet_bof]
index = next(r for r in sheet if r[1] == 0x020B)
_, rw_mic, rw_mac, ib_xf = struct.unpack_from('<IIII', index[2], 0)
dbcells = [struct.unpack_from('<I', index[2], 16 + 4 * k)[0] for k in range((len(index[2]) - 16) // 4)]
if at.get(ib_xf, (None,))[0] != 0x0055:
    problem('INDEX does not point at DEFCOLWIDTH')
if len(dbcells) != (rw_mac - rw_mic + 31) // 32:
    problem('INDEX lists %d blocks for rows %d..%d' % (len(dbcells), rw_mic, rw_mac))
cells = {0x0203, 0x00FD, 0x0201}
for k, dbpos in enumerate(dbcells):
    if at.get(dbpos, (None,))[0] != 0x00D7:
        problem('INDEX block %d does not point at a DBCELL' % k)
        continue
    d = at[dbpos][1]
    first_row = dbpos - struct.unpack_from('<I', d, 0)[0]
    if at.get(first_row, (None,))[0] != 0x0208:
        problem('DBCELL %d does not point at a ROW' % k)
        continue
    offsets = [struct.unpack_from('<H', d, 4 + 2 * j)[0] for j in range((len(d) - 4) // 2)]
    cell_pos = first_row + 20
    for j, o in enumerate(offsets):
        cell_pos += o
        row_no = struct.unpack_from('<H', at[first_row + 20 * j][1], 0)[0]
        if row_no != k * 32 + j:
            problem('block %d: ROW %d holds row %d' % (k, j, row_no))
        kind = at.get(cell_pos, (None,))[0]
        if kind in cells:
            if struct.unpack_from('<H', at[cell_pos][1], 0)[0] != row_no:
                problem('block %d: first cell of row %d is in another row' % (k, row_no))
        elif struct.unpack_from('<HH', at[first_row + 20 * j][1], 2) != (0, 0):
            problem('block %d: row %d has cells, offset points at 0x%04X' % (k, row_no, kind or 0))

if not problems:
    print('ok')
else:
    print('\n'.join(problems[:10]))
    if len(problems) > 10:
        print('... and %d more' % (len(problems) - 10))
