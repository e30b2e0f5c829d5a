// The JPK_KR command of the audit-file run (JpkRun.h): the writer's input read from the run's period and parameter
// record (ReadJpkKrInput), the file written from it, the run's state and summary boxes taken from the writer's
// summary, the closing message; and the review table the window shows, filled from that summary. The input's
// layout is JpkKrInput.h, the writer JpkKrWriter.h; this is the one place that knows both them and the run.
#pragma once

#include "JpkKrInput.h"

class JpkRun;
struct JpkPrompts;

// The file JpkFileName := OutputFolder()/JPK_KR_..._<purpose>_<from>_<to>.xml of `run`, from the parameter record,
// Reja.db of the company folder (the last turnover-and-balance statement), the year's synthetic accounts, posted
// headers and posting lines; the file is put in place whole or not at all, and the run keeps the writer's summary
// (JpkRun::KrSummary). A file written whole with the data the schema requires is checked against the shipped
// official schema (input().schemaFolder, TaxSchemas.h). Ends with the success information for a file the schema
// admits; or the no-data warning (a section the schema requires is empty) and/or the warning naming the boxes of
// the company data to fill; or the warning naming where the schema refuses the file, or that it could not be
// checked; or the warning naming the file that could not be written. JpkFileState says which.
void WriteJpkKrHeader(JpkRun& run, const JpkPrompts& prompts);

// Fills the run's MemRejKR from its last JPK_KR run, as the window's review shows it: the accounts from the
// summary, the journal's documents and the posting lines read again as the writer read them (no warnings);
// nothing when no file was written. db::Error when a read fails.
void FillKrReview(JpkRun& run);

// Reads the input of the run's JPK_KR file: the values of the run and its parameter record, the year folder of
// CurrentYear (or of the period's start) with the record's suffix, the group range "00".."99". The lines' read is
// started (its order check on a thread of its own). db::Error when a table cannot be read.
JpkKrInput ReadJpkKrInput(const JpkRun& run);
