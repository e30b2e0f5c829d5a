#!/usr/bin/env python3
# Reads the stream "Workbook" out of a compound document with xlrd's compound-document reader and compares it
# with the raw bytes it should hold. Prints "same <stream length>" or "differ <stream length>"; the stream may
# be longer than the raw bytes by zero padding only.
import sys
from xlrd import compdoc

with open(sys.argv[1], 'rb') as f:
    doc = compdoc.CompDoc(f.read(), logfile=sys.stderr)
with open(sys.argv[2], 'rb') as f:
    raw = f.read()
stream = doc.get_named_stream('Workbook')
ok = stream[:len(raw)] == raw and stream[len(raw):].count(0) == len(stream) - len(raw)
print('same' if ok else 'differ', len(stream))
