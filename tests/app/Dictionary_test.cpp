// The description-word dictionary: splitting saved descriptions into words, and completing the word being typed
// in a real edit box (the window's key handler calls TrackDictionaryPrefix before each character arrives).
#include <gtest/gtest.h>

#include "CheckedScriptHost.h"
#include "DictionaryEdit.h"
#include "Wfkproc.h"
#include "WidgetTestApp.h"
#include "db/dataset.h"
#include "qjTyp.h"

namespace {

// A description counts as words here only after its separators have become blanks, and pieces of
// fewer than five characters are left out. In this first sample the comma and the digits of 2019
// are separators, so the year leaves nothing behind.
TEST(DictionarySplit, WordsOfFiveCharactersOrMoreBetweenSeparators) {
  ResetProgramState();
  EXPECT_EQ(DictionaryWords("Zakup materiałów biurowych, 2019"),
            (std::vector<std::string>{"Zakup", "materiałów", "biurowych"}));
  // Length is counted in characters, not UTF-8 bytes: prąd and wodę take five bytes each but have
  // four characters, so both are dropped. The hyphen parts wodę from ciepłą, while the colon is no
  // separator and stays on the word.
  EXPECT_EQ(DictionaryWords("  Opłata   za (prąd) i wodę-ciepłą: 12/2019"),
            (std::vector<std::string>{"Opłata", "ciepłą:"}));
  // Apostrophe, equals sign and at sign do not split, so the whole text is a single word.
  EXPECT_EQ(DictionaryWords("l'Oréal=kosmetyki@sklep"), std::vector<std::string>{"l'Oréal=kosmetyki@sklep"});
  EXPECT_EQ(DictionaryWords(""), std::vector<std::string>{});
  EXPECT_EQ(DictionaryWords("123 -- ..."), std::vector<std::string>{});
}

TEST(DescriptionPhrase, StoredCutAndWithoutDuplicates) {
  db::Dataset phrases;
  // The field is 40 characters wide, the same length at which the long phrase below is cut.
  phrases.setFields({db::str("DOPISZ", 40)});
  phrases.createDataSet();
  auto stored = [&] {
    std::vector<std::string> all;
    // Walks the dataset itself and so moves its cursor to the end; the rows come back in the
    // dataset's own order.
    for (phrases.first(); !phrases.eof(); phrases.next()) all.push_back(phrases.field("DOPISZ").asString());
    return all;
  };
  AddDescriptionPhrase(phrases, "Zakup paliwa ");  // one trailing blank dropped
  AddDescriptionPhrase(phrases, "Opłata  ");       // still ends in a blank: nothing
  AddDescriptionPhrase(phrases, "ZAKUP PALIWA");   // differs only in letter case: nothing
  AddDescriptionPhrase(phrases, "zakup paliwa");
  AddDescriptionPhrase(phrases, "");
  // 45 characters: the first 40, less the blank standing at position 40.
  AddDescriptionPhrase(phrases, "Usługi transportowe krajowe i zagranicz abcde");
  AddDescriptionPhrase(phrases, "Łódź – czynsz");
  // Letter case is ignored for Polish letters too, not just for A to Z, so this phrase equals the
  // one stored just before.
  AddDescriptionPhrase(phrases, "ŁÓDŹ – CZYNSZ");
  // Eight calls leave three rows: an empty phrase, one still ending in a blank and the repeats add
  // none.
  EXPECT_EQ(stored(),
            (std::vector<std::string>{"Zakup paliwa", "Usługi transportowe krajowe i zagranicz", "Łódź – czynsz"}));
}

TEST(DictionarySplit, OneStepTakesOneWord) {
  DictionaryWordSplit split;
  // The closing bracket is an end mark set off by a blank, so that the last real word is still
  // followed by a blank like the others.
  split.PendingWords = "  ABCD ABCDE ]";
  NextDictionaryWord(split);  // leading blanks skipped; four letters are too short
  EXPECT_EQ(split.DictionaryWord, "");
  // Positions count from 1 after the leading blanks are gone: in "ABCD ABCDE ]" the blank that
  // ends ABCD is the fifth character.
  EXPECT_EQ(split.WordEndPos, 5);
  EXPECT_EQ(split.PendingWords, "ABCDE ]");
  NextDictionaryWord(split);
  EXPECT_EQ(split.DictionaryWord, "ABCDE");
  EXPECT_EQ(split.WordEndPos, 6);
  // In "ABCDE ]" the blank is at 6 and the end mark at 7.
  EXPECT_EQ(split.EndMarkPos, 7);
  EXPECT_EQ(split.PendingWords, "]");
  NextDictionaryWord(split);  // no blank left: the end mark stays
  EXPECT_EQ(split.DictionaryWord, "");
  // Zero means that no blank was found. The pending text then stays unchanged, so a loop over this
  // step has to stop here or it would repeat the same step.
  EXPECT_EQ(split.WordEndPos, 0);
  EXPECT_EQ(split.PendingWords, "]");
}

TEST(DictionarySplit, SeparatorsAndTheLastWordStart) {
  // Each separator, digits included, becomes exactly one blank, so the text keeps its length and
  // its positions.
  EXPECT_EQ(SeparatorsToSpaces("a!b\"c#d$e%f&g(h)i*j+k,l-m.n/o0p9q<r>s?t\\u"),
            "a b c d e f g h i j k l m n o p q r s t u");
  EXPECT_EQ(SeparatorsToSpaces("a'b:c;d=e@fą"), "a'b:c;d=e@fą");
  const std::pair<const char*, int> cases[] = {{"", 0},    {"ABC", 0},   {"FAKTURA ZA", 8},
                                               {"ż.b", 2}, {"ŁÓDŹ ", 5}, {"x:y", 0}};
  // The result counts from 0 and points just behind the last separator, in characters: "ż.b" gives
  // 2 although ż takes two bytes. A trailing blank gives the length of the text, 5 for "ŁÓDŹ ",
  // where the next word would begin.
  for (const auto& [text, pos] : cases) EXPECT_EQ(LastWordStart(text), pos) << text;
}

class DictionaryTyping : public testing::Test, public uitest::WithApplication {
 protected:
  // The typing state lives in the global qj, so it is reset before each test lest one test's
  // prefix carry over into the next.
  DictionaryTyping() { ResetProgramState(); }

  // Types as the window's key handler sees it: the completion first, then the character arrives in the box.
  void type(const QString& keys) {
    for (QChar c : keys) {
      TrackDictionaryPrefix(edit, c);
      edit.insert(QString(c));
    }
  }

  uitest::CheckedScriptHost host;
  ui::Edit edit;
};

TEST_F(DictionaryTyping, ChoosingAWordReplacesTheWordBeingTyped) {
  type("FAKTURA ZA PAP");
  EXPECT_EQ(qj.TypedPrefix, "PAP");
  // The caret is moved away on purpose: the replacement has to start at the remembered word start,
  // 11, and not at the caret.
  edit.setCursorPosition(3);
  InsertDictionaryWord(edit, "PAPIER");
  EXPECT_EQ(edit.text().toStdString(), "FAKTURA ZA PAPIER ");
  // 11 characters are kept, the word adds 6 and the blank behind it 1, which makes 18. That is
  // also where the next word starts.
  EXPECT_EQ(edit.cursorPosition(), 18);
  EXPECT_EQ(qj.TypedPrefix, "");
  EXPECT_EQ(qj.WordStartPos, 18);
  type("biu");
  EXPECT_EQ(qj.TypedPrefix, "BIU");  // upper-cased for the list's filter
  EXPECT_EQ(host.beeps(), 0);
}

TEST_F(DictionaryTyping, InAnEmptyBoxTheChosenWordIsTheWholeText) {
  edit.setText("stary tekst");
  edit.clear();
  type("ż");
  EXPECT_TRUE(qj.TypingActive);
  EXPECT_EQ(qj.TypedPrefix, "Ż");
  InsertDictionaryWord(edit, "ŻYWNOŚĆ");
  EXPECT_EQ(edit.text().toStdString(), "ŻYWNOŚĆ ");
  EXPECT_EQ(edit.cursorPosition(), 8);
  EXPECT_FALSE(qj.TypingActive);
}

TEST_F(DictionaryTyping, DeletedCharactersMoveTheWordStartBack) {
  type("FAKTURA ZA ");
  EXPECT_EQ(qj.WordStartPos, 11);
  // The remembered word start, 11, now lies beyond a text of four characters. The next key must
  // find it anew instead of cutting the prefix from there.
  edit.setText("FAKT");
  type("U");
  EXPECT_EQ(qj.WordStartPos, 0);
  EXPECT_EQ(qj.TypedPrefix, "FAKTU");
}

TEST_F(DictionaryTyping, NoPrefixWhileTheCaretIsInsideTheText) {
  type("MATERIAŁ");
  edit.setCursorPosition(2);
  TrackDictionaryPrefix(edit, QChar('X'));
  EXPECT_EQ(qj.TypedPrefix, "");
  // The caret position is still recorded although no prefix is taken.
  EXPECT_EQ(qj.CaretPos, 2);
}

TEST_F(DictionaryTyping, InABoxAtItsMaximumLengthChoosingAWordOnlyBeeps) {
  // "FAKTURA " fills the eight characters exactly, so the typing succeeds and only the chosen word
  // finds no room.
  edit.setMaxChars(8);
  type("FAKTURA ");
  ASSERT_EQ(edit.text().toStdString(), "FAKTURA ");
  InsertDictionaryWord(edit, "PAPIER");
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(edit.text().toStdString(), "FAKTURA ");
  EXPECT_EQ(qj.TypedText, "FAKTURA ");
}

TEST_F(DictionaryTyping, FinishingPutsTheCaretAtTheEndAndClearsThePrefix) {
  type("KOSZTY BIUR");
  // With the caret at the start, reaching position 11 shows that finishing moved it.
  edit.setCursorPosition(0);
  FinishDictionaryEdit(edit);
  EXPECT_EQ(edit.cursorPosition(), 11);
  EXPECT_EQ(qj.TypedPrefix, "");
}

}  // namespace
