// The client-dataset XML data packet: the file format of the dataset snapshots, backups and parameter files.
//
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="DOWOD" fieldtype="string" WIDTH="15"/>      string(n)
//     <FIELD attrname="LP" fieldtype="i4"/>                        int32 (i2: int16; SUBTYPE="Autoinc": autoinc)
//     <FIELD attrname="KWOTA" fieldtype="r8"/>                     float
//     <FIELD attrname="CHECKROZL" fieldtype="boolean"/>            Boolean, values TRUE / FALSE
//     <FIELD attrname="UWAGI" fieldtype="bin.hex" SUBTYPE="Text" WIDTH="3500"/>  memo
//     <FIELD attrname="TerminDat" fieldtype="date"/>               date, values YYYYMMDD
//   </FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW DOWOD="10-03-00001" LP="1" KWOTA="12.5"/>...</ROWDATA></DATAPACKET>
//
// The file is UTF-8; a null field is an absent attribute; numbers use "." and as many digits as it takes to
// read the same number back. The packet holds the stored fields of every record (not the calculated ones),
// whatever the dataset's filter or range, in record order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "schema.h"
#include "value.h"

namespace db {

class Dataset;
class StagedFile;

// Posts a pending edit, then writes the packet. The file is written whole under a temporary name (the name +
// ".tmp"), flushed to the device, put in place and its folder flushed (db::StagedFile), so an existing file is
// replaced only by a complete one, also when the process or the machine stops. Every step passes the table
// engine's file-operation hook (faults.h). Error(WriteFailed) names the file; the previous file then stays as it was
// unless only the final flush of the folder failed.
void savePacket(Dataset& dataset, const std::string& path);

// Replaces the dataset's rows by the packet's. A dataset that is open, or has fields set by setFields, keeps
// its fields: packet fields are matched to them by name without regard to case, unknown ones are skipped and
// missing ones stay null. Any other dataset takes the packet's fields. Calculated fields, order, filter and
// master link stay as they were set. A field's name and a value read as savePacket writes them: a byte that is no
// UTF-8 as U+FFFD, without the characters an XML 1.0 document cannot hold (a name left empty names no field), so
// that a packet loaded and saved again loads again alike. Error(CannotOpen) for a missing file, Error(BadPacket)
// for one that cannot be read.
void loadPacket(Dataset& dataset, const std::string& path);

}  // namespace db

namespace db {

// A packet written row by row, for rows that are not held in a dataset (a table read forward from its file):
//
//   db::PacketWriter out(yearFolder + "/kopiacdsNotyT.xml", fields);
//   while (q.next()) { ... out.writeRow(values); }
//   out.finish();                                   // the file is replaced only now
//
// The file is the one savePacket writes for a dataset of these fields holding these rows.
class PacketWriter {
 public:
  // Starts the packet of `fields` under a temporary name beside `path`. Error(WriteFailed) names the file.
  PacketWriter(const std::string& path, std::vector<FieldDef> fields);
  // Without finish(): the temporary file goes; a file at `path` stays as it was.
  ~PacketWriter();
  PacketWriter(const PacketWriter&) = delete;
  PacketWriter& operator=(const PacketWriter&) = delete;

  // Adds a row: a value for each field, in order (a value of another type is converted as a dataset's field
  // converts it; null and an empty text are left out). Error(InvalidValue) for a value that cannot be
  // converted, Error(WriteFailed) naming the file when a date is out of range: the row is not written then,
  // the packet can go on. Error(WriteFailed) when the disk refuses: the packet cannot be finished then.
  void writeRow(const std::vector<Value>& row);

  // Completes the packet and puts it in place of the file at `path`, by the steps of savePacket.
  // Error(WriteFailed) names the file; the old file stays then.
  void finish();

 private:
  [[noreturn]] void fail(const std::string& why);

  std::unique_ptr<StagedFile> out_;
  std::vector<FieldDef> fields_;
  std::vector<std::string> attrs_;  // ' NAME="' of each field
  long long rows_ = 0;
};

}  // namespace db
