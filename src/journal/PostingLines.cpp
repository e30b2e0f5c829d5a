// The posting-line editor's rules: account symbol dashes and checks, the prefix rules, the settlement link, the
// amount test, adding and deleting lines, and the side handed to the settlements.
#include "PostingLines.h"

#include "Wfkproc.h"
#include "db/dataset.h"
#include "text/encoding.h"
#include "text/strings.h"

namespace {

// The account begins with the prefix (an empty prefix begins nothing).
bool isSales(int group) { return (group >= 10 && group <= 15) || group == 70; }
// Group 24 is left out on purpose of the ranges: it gets neither the purchase rules nor the sales
// rules.
bool isPurchases(int group) { return (group >= 20 && group <= 23) || (group >= 25 && group <= 27); }

std::string salesText(const std::string& r) {
  return "Transakcja SPRZEDAŻY. \r\rProgram dopuszcza poniższe zapisy księgowe.\rKonto WN : " + r +
         "-xxxx - transakcja SPRZEDAŻY\rKonto MA : " + r + "-xxxx - rozliczenie transakcji SPRZEDAŻY.";
}

std::string purchaseText(const std::string& p) {
  return "Transakcja ZAKUPU. \r\rProgram dopuszcza poniższe zapisy księgowe.\rKonto MA : " + p +
         "-xxxx - transakcja ZAKUPU\rKonto WN : " + p + "-xxxx - rozliczenie transakcji ZAKUPU.";
}

Notice info(std::string caption, std::string text) {
  return {Notice::Kind::Information, std::move(caption), std::move(text)};
}

}  // namespace

// ---- account symbols -------------------------------------------------------------------------------------------

DashedSymbol AutoDashAccountSymbol(std::string_view typed, int caret, const ClassMaskLookup& maskOf, int& maskNumber) {
  // The places below count characters, not bytes; in UTF-8 a Polish letter takes two bytes and
  // would shift them.
  std::u32string t = text::toUtf32(typed);
  const auto dashAt = [&](std::size_t place) {  // before the character at `place` (from 0)
    t.insert(place, 1, U'-');
    ++caret;
  };
  // The mask comes from the first digit alone. When the lookup is missing or finds nothing,
  // `maskNumber` keeps the value the caller passed in, and the two later dashes are decided by
  // that.
  if (t.size() > 3 && text::isDigit(t[0])) {
    if (const std::optional<int> mask = maskOf ? maskOf(static_cast<int>(t[0] - U'0')) : std::nullopt) {
      maskNumber = *mask;
      if (t[3] != U'-') dashAt(3);
    }
  }
  // The places count the dashes already set, so the order of the steps matters. With mask 2,
  // "20101023" becomes "201-01023", then "201-01-023", then "201-01-02-3", and a caret at 8 ends
  // at 11. Another mask above 0 stops after the second dash, and mask 0 after the first.
  if (t.size() > 6 && text::isDigit(t[0]) && maskNumber > 0 && t[6] != U'-') dashAt(6);
  if (t.size() > 9 && text::isDigit(t[0]) && maskNumber == 2 && t[9] != U'-') dashAt(9);
  if (caret > static_cast<int>(t.size())) caret = static_cast<int>(t.size());
  return {text::toUtf8(t), caret};
}

ClassMaskLookup ClassMasksOf(db::Dataset& masks) {
  // The lookup holds a reference, so `masks` must outlive it. Each call that finds a class also
  // leaves `masks` on that record.
  return [&masks](int accountClass) -> std::optional<int> {
    if (!masks.isOpen() || !masks.locate("Grkont", db::Value(accountClass))) return std::nullopt;
    return static_cast<int>(masks.field("NrMaski").asInteger());
  };
}

// There are three outcomes. Fewer than three characters, as in "13", gives the default result; a
// non-digit among the first three, as in "13A", gives no symbol and the first flag; otherwise the
// symbol comes back without its spaces and with the second flag.
TypedAccountCheck CheckTypedAccountSymbol(std::string_view typed) {
  const std::string symbol = StripSpaces(typed);
  const std::u32string s = text::toUtf32(symbol);
  if (s.size() < 3) return {};
  if (!text::isDigit(s[0]) || !text::isDigit(s[1]) || !text::isDigit(s[2])) return {{}, true, false};
  return {symbol, false, true};
}

Notice AccountNotChosenNotice(std::string_view typed, std::string_view kept) {
  std::string text = "Konta " + std::string(typed) + " nie ma w planie kont.\rNie wybrano ani nie założono konta.\r\r";
  text += kept.empty() ? std::string("Pozycja dowodu pozostaje bez konta.")
                       : "Pozycja dowodu zachowuje poprzednie konto " + std::string(kept) + ".";
  return info("Informacja", std::move(text));
}

// ---- prefix rules ----------------------------------------------------------------------------------------------

PrefixRuleResult ApplyPrefixRules(AccountBox box, int group, std::string account, const std::string& r,
                                  const std::string& p) {
  PrefixRuleResult out{std::move(account), {}};
  // With equal prefixes an account cannot be told to belong to sales or to purchases, so no rule
  // is applied.
  if (out.account.empty() || r == p) return out;
  std::string& a = out.account;
  if (box == AccountBox::Wn) {
    // The Wn side of a sales document carries the sale itself, so a purchase account is replaced
    // by the start of a sales one and not just cleared. With r "200" and p "201", "201-05" becomes
    // "200-".
    if (isSales(group) && text::startsWithNonEmpty(a, p)) {
      a = r + "-";
      out.notices.push_back(info("Uwaga usunięto konto związane z ZAKUPAMI !", salesText(r)));
    }
    // On the Wn side of a purchase document only the settlement of a purchase uses these prefixes,
    // so there is no account to suggest and the box is emptied. The empty account then fails the
    // next test, which keeps the two notices from appearing together.
    if (isPurchases(group) && text::startsWithNonEmpty(a, r)) {
      a.clear();
      out.notices.push_back(info("Uwaga usunięto konto związane ze SPRZEDAŻĄ !", purchaseText(p)));
    }
    if (isPurchases(group) && text::startsWithNonEmpty(a, p))
      out.notices.push_back(info("Zapis WN dotyczy rozliczenia transakcji ZAKUPU !", purchaseText(p)));
    return out;
  }
  // The Ma side mirrors the Wn side: here the sales document has its settlement and the purchase
  // document its transaction. So the sales group clears a wrong account, and the purchase group
  // below puts in p and a dash.
  if (isSales(group) && text::startsWithNonEmpty(a, p)) {
    a.clear();
    out.notices.push_back(info("Informacja", "Uwaga usunięto konto związane z ZAKUPAMI !\r\r" + salesText(r)));
  }
  if (isSales(group) && text::startsWithNonEmpty(a, r))
    out.notices.push_back(info("Informacja", "Zapis MA dotyczy rozliczenia transakcji SPRZEDAŻY !\r\r" + salesText(r)));
  if (isPurchases(group) && text::startsWithNonEmpty(a, r)) {
    a = p + "-";
    out.notices.push_back(info("Informacja", "Uwaga usunięto konto związane ze SPRZEDAŻĄ !\r\r" + purchaseText(p)));
  }
  return out;
}

// ---- the settlement link ---------------------------------------------------------------------------------------

bool LineAccountsEditable(const db::Value& nrtrans) { return nrtrans.isNull() || nrtrans.asFloat() < 0; }

// At 0 the amount may still change while LineAccountsEditable already locks the accounts; above 0
// both are locked.
bool LineAmountEditable(const db::Value& nrtrans) { return nrtrans.isNull() || nrtrans.asFloat() <= 0; }

// This is narrower than the rule for editing accounts: of the negative numbers only -1 allows
// deletion, and 0 refuses it.
bool LineDeletable(const db::Value& nrtrans) { return nrtrans.isNull() || nrtrans.asInteger() == -1; }

Notice LinkedLineWarning() {
  return {Notice::Kind::Warning, "Uwaga !",
          "Program blokuje możliwość zmiany zapisów z numerem transakcji > 0.\r\rOdłącz najpierw "
          "transakcję/rozliczenie w rozrachunkach"};
}

Notice DeleteLineQuestion() {
  return {Notice::Kind::Information, "Informacja !",
          "Kasujesz rekord: \r\r- Po zapisaniu dowodu, sprawdź kolejne zapisy LP od nr 1.\r\r- Jeżeli LP zapisu NIE "
          "są uporządkowane, ponownie odksięguj i wczytaj\r  aby program zaktualizował liczbę porządkową."};
}

Notice DeleteLinkedLineRefusal() {
  return {Notice::Kind::Information, "Informacja !",
          "Nie można usunąć zapisu przeniesionego do rozrachunków.\r\r- Usuń zapis na tym koncie w "
          "rozrachunkach\r- Usuń zapis z dowodu - tylko dla transakcji= -1"};
}

// ---- amounts ---------------------------------------------------------------------------------------------------

std::optional<Notice> AmountDecimalsWarning(double amount) {
  // Three decimals are written and the last one is tested: 12.34 gives "12.340" and passes, 12.345
  // ends in 5 and is warned about. Only the third decimal after rounding counts, so 12.3401 passes
  // as well.
  const std::string written = FloatToFixed(15, 3, amount);
  if (written.empty() || written.back() == '0') return std::nullopt;
  return Notice{Notice::Kind::Warning, "UWAGA BŁĄD!",
                "Sprawdź wprowadzoną kwotę : " + written +
                    "\rMaksymalna liczba cyfr po przecinku nie może przekroczyć 2\rProgram wyświetla liczby z dwoma "
                    "miejscami po przecinku.\r\rWpisz ponownie wprowadzaną kwotę,nawet gdy widzisz poprawną wartość."};
}

// ---- adding and deleting lines ---------------------------------------------------------------------------------

bool AddPostingLine(db::Dataset& lines, const NewLineContext& ctx, int& lastLineNo, int& postingId,
                    std::string& carried) {
  // A line still being edited is posted first, so that the test below sees what was typed into it.
  if (lines.editing()) lines.post();
  lines.last();
  // A last line without an account on either side must be filled before another is added. The
  // refusal comes before the counters and `carried` are touched, so the caller's values stay as
  // they were.
  if (!lines.isEmpty() && lines.field("KONTO1").asString().empty() && lines.field("KONTO2").asString().empty())
    return false;
  // The description has to be read before the append, which moves to the new, empty record.
  carried = lines.isEmpty() ? std::string() : lines.field("OPIS").asString();
  ++lastLineNo;
  ++postingId;
  lines.append();
  lines.setField("IDNOTY", db::Value(postingId));
  lines.setField("DOWOD", db::Value(ctx.DocNumber));
  lines.setField("DATA", db::Value(ctx.DocDate));
  lines.setField("LP", db::Value(lastLineNo));
  lines.setField("KONTO1", db::Value(std::string()));
  lines.setField("KONTO2", db::Value(std::string()));
  lines.setField("KWOTA", db::Value(0.0));
  // Groups 30 and 60 describe each line with the header text; `carried` still returns the previous
  // line's description to the caller.
  lines.setField("OPIS", db::Value(ctx.DocGroup == 30 || ctx.DocGroup == 60 ? ctx.HeaderText : carried));
  lines.post();
  return true;
}

int DeletePostingLine(db::Dataset& lines, int& lastLineNo) {
  if (lines.editing()) lines.post();
  // The only line of a document is emptied instead of removed, so the document keeps one line to
  // type into, numbered 1.
  if (lines.recordCount() == 1) {
    lines.edit();
    lines.setField("LP", db::Value(1));
    lines.setField("KONTO1", db::Value(std::string()));
    lines.setField("KONTO2", db::Value(std::string()));
    lines.setField("KWOTA", db::Value(0.0));
    lines.setField("OPIS", db::Value(std::string()));
    lines.post();
    return 1;
  }
  // LP is read before the removal, since afterwards the dataset stands on another record or on
  // none.
  const long long lp = lines.field("LP").asInteger();
  lines.remove();
  if (lp == lastLineNo) --lastLineNo;
  return lines.recordCount();
}

// ---- the settlements command -----------------------------------------------------------------------------------

SettlementSide FindSettlementSide(int group, const std::string& konto1, const std::string& konto2, double kwota,
                                  const std::string& r, const std::string& p) {
  SettlementSide out;
  // A zero amount ends the search before any account is looked at, so this is the only notice the
  // caller gets.
  if (kwota == 0) {
    out.notices.push_back({Notice::Kind::Warning, "Uwaga !", "Brak kwoty do rozliczenia."});
    return out;
  }
  // Group 15 is not in this test although isSales includes it; it goes to the last branch, where
  // both prefixes are looked for on both sides.
  if ((group >= 10 && group <= 14) || group == 70) {
    out.prefix = r;
    out.matched = text::startsWithNonEmpty(konto1, r);
    out.wnSide = true;
    if (!out.matched)
      out.notices.push_back(info("Uwaga !", "Program szuka zapisów : " + r +
                                                "-xxxx po stronie WN\rBrak transakcji "
                                                "sprzedaży."));
    // The account is handed over even when it does not carry the prefix, so a caller has to look
    // at `matched` before using it.
    out.account = konto1;
  } else if (isPurchases(group)) {
    out.prefix = p;
    out.matched = text::startsWithNonEmpty(konto2, p);
    if (!out.matched)
      out.notices.push_back(info("Uwaga !", "Program szuka zapisów : " + p +
                                                "-xxxx po stronie MA\rBrak transakcji "
                                                "zakupu."));
    out.account = konto2;
  } else {
    // In the other groups either prefix may stand on either side, so all four combinations are
    // tried.
    out.prefix = r + " lub " + p;
    if (text::startsWithNonEmpty(konto1, r) || text::startsWithNonEmpty(konto1, p)) {
      out.matched = true;
      out.wnSide = true;
      out.account = konto1;
    }
    // The Ma side is tested last and overrides a match on Wn. With r "200" and p "201", a line
    // with "200-01" on Wn and "201-05" on Ma gives "201-05" and `wnSide` false.
    if (text::startsWithNonEmpty(konto2, r) || text::startsWithNonEmpty(konto2, p)) {
      out.matched = true;
      out.wnSide = false;
      out.account = konto2;
    }
  }
  // In the sales and purchase branches this comes in addition to their own notice, so an unmatched
  // line there gives two notices, and in the other groups one.
  if (!out.matched)
    out.notices.push_back({Notice::Kind::Warning, "Uwaga !",
                           "Brak zapisu dla kont rozrachunkowych grupy : " + out.prefix +
                               "\r\rW dowodzie należy ustawiać się na kolejnych pozycjach, w których istnieją "
                               "zapisy na \rkontach rozrachunkowch (np 200-xx,201-xx) a następnie uruchomić "
                               "rozrachunki."});
  return out;
}
