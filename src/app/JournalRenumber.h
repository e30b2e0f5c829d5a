// The renumbering of the journal: every header of the year gets its running number NRLPDATA from its place in
// booking-date order (ties by header id, the index DataDowodIdx), counting from 0, so that the first document
// (normally the opening balance) is 0 and the printouts number the year without gaps. Plain code over the
// headers' dataset, without widgets; the journal view's command (MainJournalView::RenumeracjaLpdziennikaClick) asks,
// shows the hourglass and loads January afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace db {
class Dataset;
}

// The changed headers are written to their table after every this many changes and at the end.
inline constexpr int RenumberApplyEvery = 21;

// What a renumbering did.
struct RenumberOutcome {
  int headers = 0;      // headers walked
  int changed = 0;      // headers whose NRLPDATA changed
  int lastNumber = -1;  // the number of the last header (headers - 1; -1 for none)
};

// Walks `headers` in its current order and view from the first record: the k-th header (from 0) gets
// NRLPDATA := k where it differs; `applyChanges` runs after every RenumberApplyEvery changed headers and once
// more at the end when changes are left. The caller orders the dataset by booking date and header id and drops
// its filter first.
RenumberOutcome RenumberHeaders(db::Dataset& headers, const std::function<void()>& applyChanges);

// The question before, and the closing information naming the month that was loaded (1..12).
inline constexpr std::string_view RenumberCaption = "Uwaga !";
inline constexpr std::string_view RenumberNoDataText = "Brak wprowadzonych danych.";
inline constexpr std::string_view RenumberQuestion =
    "Renumeracja może zmienić LP i kolejność w stosunku do wydrukowanych wcześniej dzienników.\r\r"
    "Czy chcesz renumerować listę dowodów ?  ";
std::string RenumberDoneText(int loadedMonth);
