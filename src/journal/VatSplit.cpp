// The split of a purchase's register amounts in groups 22, 23, 26 and 27: the cost share, the warnings on
// entering the first net, the split on leaving a net box with its reports, and question Q. See VatSplit.h.
#include "VatSplit.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "VatRegister.h"
#include "Wfkproc.h"
#include "text/strings.h"

namespace {

constexpr const char* kInformation = "Informacja";

// Eight characters with two decimals; the ratio is a percentage such as 80.00, not a fraction, and
// is divided by 100 where it is applied.
std::string ratioText(double ratio) { return FloatToFixed(8, 2, ratio); }

// Years up to 2018 follow the older cost rules. The warning, the share, the amounts and the
// reports all ask this function, so the border has to stay the same for them.
bool from2019(int year) { return year > 2018; }

}  // namespace

// A choice outside 0..2 leaves the share as it was, while CarCostText returns an empty text for
// it. The two switches have to keep the same order of choices, or a report would name one
// percentage and calculate with another.
double CarCostShareOf(int choice, double current) {
  switch (choice) {
    case 0: return 0.2;
    case 1: return 0.75;
    case 2: return 1.0;
    default: return current;
  }
}

std::string CarCostText(int choice) {
  switch (choice) {
    case 0: return "20%";
    case 1: return "75%";
    case 2: return "100%";
    default: return "";
  }
}

// ---- entering the first net box ------------------------------------------------------------------------------

std::string EntryWarningText(EntryWarningId id, int group, double deductionRatio, const std::string& cost) {
  // The common pieces are prepared before the switch, so a change to one of them shows up in
  // several warnings at once.
  const std::string ratio = ratioText(deductionRatio);
  const std::string fuel = " - 50% VAT Wydatki na paliwo i inne-sam.osob.";
  const std::string asset = " - 50% VAT ZAKUP ŚRODKÓW TRW.-zakup sam.osob.";
  auto head = [&](const std::string& title) {
    return "Uwaga. Zmiana obliczenia VAT.\r\rGr. " + std::to_string(group) + title + "\r";
  };
  // The lines of W2 from "Program wyliczy 50% ..." through "W uzupełnieniu kosztów", shared by W5 and W7.
  const std::string ratioLines =
      text::messageLines({"Program wyliczy 50% wprowadzonej kwoty Netto. ", "",
                          "Dla typu zakupów związanych ze sprzedażą Opod.i Zwolnioną",
                          "program dodatkowo wyliczy zmniejszenie kwoty Netto ",
                          "uwzględniając współczynnik zmniejszający " + ratio + " %", "",
                          "Wprowadź 100% kwoty netto z faktury.", "", "W uzupełnieniu kosztów"});
  // The texts announce what SplitNetExit will do, so the two must change together. W1, W4 and W6
  // describe half of the net, W2, W5 and W7 add the deduction ratio, W3 describes the cost share
  // of a company that is not a VAT payer, and W8 describes the ratio without the half.
  switch (id) {
    case EntryWarningId::None: return "";
    case EntryWarningId::W1:
      return head(fuel) + text::messageLines({"", "Wprowadź 100% kwoty netto z faktury.",
                                              "Program wyliczy 50% wprowadzonej kwoty Netto. ", "",
                                              "W uzupełnieniu kosztów", "Netto ZW zwiększone o różnice Netto + VAT", "",
                                              "Zmiana kwoty netto powoduje wyzerowanie wszystkich ",
                                              "składników VAT, aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W2:
      return head(fuel) + text::messageLines({"", ratioLines, "Netto ZW zwiększone o różnice Netto + VAT", "",
                                              "Zmiana kwoty netto powoduje wyzerowanie wszystkich",
                                              "składników VAT, aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W3:
      return head(" -Wydatki na paliwo i inne-sam.osob.") +
             text::messageLines({"", "Wprowadź 100% kwoty netto z faktury.",
                                 "Program wyliczy " + cost + " wprowadzonej kwoty Netto. ", "",
                                 "W uzupełnieniu kosztów", "Netto NKUP=0% skorygowane o różnice Netto + VAT",
                                 "wyliczoną do wysokości " + cost + " wartości faktury wg wzoru ", cost + " (Brutto)",
                                 "", "Zmiana kwoty netto powoduje wyzerowanie wszystkich ",
                                 "składników VAT, aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W4:
      return head(fuel) + text::messageLines({"", "Wprowadź 100% kwoty netto z faktury.",
                                              "Program wyliczy 50% wprowadzonej kwoty Netto. ", "",
                                              "W uzupełnieniu kosztów", "Netto ZW skorygowane o różnice Netto + VAT",
                                              "wyliczoną do wysokości " + cost + " wartości faktury wg wzoru ",
                                              cost + " (Netto + nieodliczony VAT)", "",
                                              "Zmiana kwoty netto powoduje wyzerowanie wszystkich ",
                                              "składników VAT, aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W5:
      return head(fuel) + text::messageLines({"", ratioLines, "Netto ZW skorygowane o różnice Netto + VAT",
                                              "wyliczoną do wysokości " + cost + " wartości faktury wg wzoru ",
                                              cost + " (Netto + nieodliczony VAT)", "",
                                              "Zmiana kwoty netto powoduje wyzerowanie wszystkich",
                                              "składników VAT, aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W6:
      return head(asset) + text::messageLines({"", "Wprowadź 100% kwoty netto z faktury.",
                                               "Program wyliczy 50% wprowadzonej kwoty Netto. ", "",
                                               "W uzupełnieniu kosztów", "Netto ZW skorygowane o różnice Netto + VAT",
                                               "", "Zmiana kwoty netto powoduje wyzerowanie wszystkich ",
                                               "składników VAT,aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W7:
      return head(asset) + text::messageLines({"", ratioLines, "Netto ZW skorygowane o różnice Netto + VAT", "",
                                               "Zmiana kwoty netto powoduje wyzerowanie wszystkich",
                                               "składników VAT,aby ponownie wyliczyć prawidłowe dane."});
    case EntryWarningId::W8:
      return head(" - ZAKUPY-związane ze sprzedażą Opod.i Zwolnioną.") +
             text::messageLines({"", "Wprowadź 100% kwoty netto z faktury.", "",
                                 "Program wyliczy zmniejszenie kwoty Netto ",
                                 "uwzględniając współczynnik zmniejszający " + ratio + " %", "",
                                 "W uzupełnieniu kosztów", "Netto ZW skorygowane o różnice Netto + VAT", "",
                                 "Zmiana kwoty netto powoduje wyzerowanie wszystkich",
                                 "składników VAT,aby ponownie wyliczyć prawidłowe dane."});
  }
  // Reached just when the value is none of the listed enumerators, since every case returns.
  return "";
}

// Chooses the warning and also the cost share that the split will need. The context is not
// changed; the share comes back in the outcome, and the caller has to carry it into the context of
// the following SplitNetExit.
EntryOutcome EntryWarning(const SplitContext& ctx) {
  EntryOutcome out;
  out.carCostShare = ctx.carCostShare;
  // The ratio is in percent, so 100 or more means that nothing is taken off and the texts without
  // the ratio apply.
  const bool full = ctx.deductionRatio >= 100;
  const bool choice100 = ctx.carCostChoice == 2;
  if (ctx.group == 22) {
    if (!from2019(ctx.year)) {
      // Before 2019 the whole expense is a cost, whatever choice is stored. The share is
      // overwritten even when no warning follows, as for a company that is not a VAT payer.
      out.carCostShare = 1.0;
      out.costText = "100%";
      if (ctx.vatPayer) out.warning = full ? EntryWarningId::W1 : EntryWarningId::W2;
    } else {
      // For a VAT payer in 2020 with ratio 80 and choice 1 this gives a share of 0.75, the text
      // "75%" and warning W5; with choice 2 it gives 1.0, "100%" and W2.
      out.carCostShare = CarCostShareOf(ctx.carCostChoice, ctx.carCostShare);
      out.costText = CarCostText(ctx.carCostChoice);
      // The three branches leave one combination without a warning: a company that is not a VAT
      // payer with a ratio below 100.
      if (full && !ctx.vatPayer) out.warning = choice100 ? EntryWarningId::W1 : EntryWarningId::W3;
      else if (full) out.warning = choice100 ? EntryWarningId::W1 : EntryWarningId::W4;
      else if (ctx.vatPayer) out.warning = choice100 ? EntryWarningId::W2 : EntryWarningId::W5;
    }
  } else if (ctx.group == 26) {
    // Groups 26, 23 and 27 return the share they came with and no cost text, because their
    // warnings do not mention a cost percentage.
    out.warning = full ? EntryWarningId::W6 : EntryWarningId::W7;
  } else if (ctx.group == 23 || ctx.group == 27) {
    out.warning = EntryWarningId::W8;
  }
  if (out.warning != EntryWarningId::None)
    out.notice = Notice{Notice::Kind::Information, kInformation,
                        EntryWarningText(out.warning, ctx.group, ctx.deductionRatio, out.costText)};
  return out;
}

// ---- the reports ---------------------------------------------------------------------------------------------

SplitReportId SplitReportFor(const SplitContext& ctx) {
  // Order matters from here on: the ratio groups leave first, so the tests below deal with the car
  // groups 22 and 26 and need not exclude 23 and 27.
  if (ctx.group == 23 || ctx.group == 27) return SplitReportId::R1;
  const bool late = from2019(ctx.year);
  const bool choice100 = ctx.carCostChoice == 2;
  // The year is tested before the group, so before 2019 group 26 shares R2 and R9 with group 22. A
  // company that is not a VAT payer gets no report in those years, though its amounts are still
  // stored.
  if (!late) {
    if (!ctx.vatPayer) return SplitReportId::None;
    return ctx.purchaseType == "1" ? SplitReportId::R9 : SplitReportId::R2;
  }
  // From 2019, without the ratio: group 26 ignores the cost choice, and in group 22 choice 2
  // reduces both cases to R2, as a 100% share has no cost limit to explain.
  if (ctx.purchaseType != "1") {
    if (ctx.group == 26) return SplitReportId::R2;
    if (!ctx.vatPayer) return choice100 ? SplitReportId::R2 : SplitReportId::R3;
    return choice100 ? SplitReportId::R2 : SplitReportId::R4;
  }
  if (ctx.group == 26) return SplitReportId::R8;
  // This test stands before the cost choice, so a company that is not a VAT payer gets R5 for
  // purchase type "1" whichever share was chosen. A VAT payer in group 22 with choice 1 gets R7.
  if (!ctx.vatPayer) return SplitReportId::R5;
  return choice100 ? SplitReportId::R6 : SplitReportId::R7;
}

namespace {

// The figures of one split that the reports show.
struct SplitFigures {
  // The figures are filled by SplitNetExit and printed by reportText, so a report shows the
  // numbers that were stored. G stays 0 in groups 23 and 27, whose report does not use it.
  double N = 0;      // the typed net
  double V = 0;      // the full VAT
  double n = 0;      // the net kept
  double F = 0;      // the VAT kept
  double g = 0;      // N - n
  double h = 0;      // V - F
  double G = 0;      // the slot's gross
  double net00 = 0;  // D1NETTO00 after the split
};

std::string reportText(SplitReportId id, const SplitContext& ctx, int slot, const SplitFigures& f) {
  // Ratio and cost percentage come from the context and the amounts from the figures. The slot
  // influences nothing but wording and spacing.
  const std::string ratio = ratioText(ctx.deductionRatio);
  const std::string cost = CarCostText(ctx.carCostChoice);
  const double share = ctx.carCostShare;
  auto A = [](double x) { return FormatAmountGrouped(x); };
  const std::string enteredN = A(f.N) + "  - Kwota Netto ( wprowadzona ) ";
  const std::string enteredV = A(f.V) + "  - Kwota VAT ( wyliczona wstępnie ) ";
  const std::string keptF = A(f.F) + "  - Kwota VAT ( z wyliczenia) ";
  const std::string checkGross = "Sprawdź czy kwota Brutto jest zgodna z fakturą.";
  const std::string saved = "Program zapisał zmianę VAT wynikającą z wyliczenia.";

  // R2 and the texts built on it (R6, R8, R9): the sixth and seventh lines and the ZW line vary.
  auto halfText = [&](const std::string& sixth, const std::string& seventh, const std::string& zwWord) {
    // clang-format off
    return text::messageLines({"Zmiana kwoty Netto : ", "", enteredN, enteredV, "", sixth, seventh,
                 A(f.g) + "  - Różnica kwoty Netto do ZW ", "", "Wyliczenie VAT do rozliczenia", keptF,
                 A(f.h) + "  - Różnica kwoty VAT do ZW ", "", saved, "W uzupełnieniu kosztów",
                 "Netto ZW " + zwWord + " o różnice Netto i VAT", "",
                 A(f.g + f.h) + "  - Różnice kwot Netto i VAT przeniesione do ZW ", "", checkGross});
    // clang-format on
  };
  // R4 and R7: the sixth line and the empty line before "Wyliczenie VAT do rozliczenia" vary.
  auto costText = [&](const std::string& sixth, bool blankBeforeVat) {
    // Repeats the exempt-net calculation of SplitNetExit for display, so both must change
    // together. For a net of 1000 at 23 percent, half kept and share 0.75, V is 230, F and h are
    // 115, the limit is (1000 + 115) * 0.75 = 836.25, and 836.25 - 500 = 336.25 goes to the exempt
    // net.
    std::string text = text::messageLines(
        {"Zmiana kwoty Netto : ", "", enteredN, enteredV, "", sixth, A(f.n) + "  - Kwota Netto ( do wyliczeń ) "});
    text += blankBeforeVat ? "\r\r" : "\r";
    text += text::messageLines(
        {"Wyliczenie VAT do rozliczenia", keptF, A(f.h) + "  - Kwota VAT ( nieodliczona ) ", "", saved, "",
         "W uzupełnieniu kosztów", "Netto ZW skorygowane o różnice Netto i VAT do wysokości :",
         cost + " (Netto + nieodliczony VAT) = " + A(RoundAmount(-2, (f.N + f.h) * share)), "",
         A(RoundAmount(-2, (f.N + f.h) * share - f.n)) + "  - Różnice kwot Netto i VAT przeniesione do ZW ", "",
         A(RoundAmount(-2, f.net00)) + "  - NKUP (Koszty niestanowiące) przeniesione do 0%"});
    return text;
  };
  const std::string ratioHalf = "Program obliczył " + ratio + " % * 50% wprowadzonej kwoty Netto";
  const std::string keptN = A(f.n) + "  - Kwota Netto ( do wyliczeń ) ";

  switch (id) {
    case SplitReportId::None: return "";
    case SplitReportId::R1: {
      auto X = [](double x) { return FloatToFixed(12, 2, x); };
      // clang-format off
      return text::messageLines({"Zmiana kwoty Netto : ", "", X(f.N) + "  - Kwota Netto ( wprowadzona ) ",
                   FloatToFixed(13, 2, f.V) + "  - Kwota VAT ( wyliczona wstępnie ) ", "",
                   "Program obliczył " + ratio + " % wprowadzonej kwoty Netto",
                   X(f.n) + "  - Kwota Netto ( do wyliczeń ) ", X(f.g) + "  - Różnica kwoty Netto do ZW ", "",
                   "Program dokona ponownego wyliczenia VAT", X(f.F) + "  - Kwota VAT ( z wyliczenia) ",
                   X(f.h) + "  - Różnica kwoty VAT do ZW ", "", saved, "W uzupełnieniu kosztów",
                   slot == 0 ? "Netto ZW skorygowane o różnice Netto + VAT" : "Netto ZW zwiększone o różnice Netto + VAT",
                   "", X(f.g + f.h) + "  - Różnice kwot Netto + VAT przeniesione do ZW ", "", checkGross});
      // clang-format on
    }
    case SplitReportId::R2: {
      // Shown before 2019 the ZW line alternates by slot; every other R2 reads "skorygowane".
      const bool alternate = !from2019(ctx.year) && (slot == 1 || slot == 3);
      // In the years before 2019 the second and fourth slots say "zwiększone" and the other two
      // "skorygowane"; the figures are the same kind in both.
      return halfText("Program obliczył 50% wprowadzonej kwoty netto", A(f.n) + "  - Kwota 50% Netto ( do wyliczeń ) ",
                      alternate ? "zwiększone" : "skorygowane");
    }
    case SplitReportId::R3:
      return text::messageLines(
          {"Zmiana kwoty Netto : ", "", enteredN, enteredV, "",
           "Program obliczył " + cost + " wprowadzonej kwoty netto", keptN, "", "Wyliczenie VAT do rozliczenia", keptF,
           saved, "", "W uzupełnieniu kosztów", "Netto NKUP skorygowane o różnice Netto i VAT do wysokości :",
           cost + " (Brutto) = " + A(RoundAmount(-2, share * f.G)), "",
           A(RoundAmount(-2, f.G - f.G * share)) + "  - NKUP (Koszty niestanowiące) przeniesione do 0%", "",
           checkGross});
    case SplitReportId::R4: return costText("Program obliczył 50% wprowadzonej kwoty netto", true);
    // Uses none of the amounts: it tells the user to correct the company settings. The split
    // itself has been made by then and is returned beside this message.
    case SplitReportId::R5:
      return text::messageLines({"Sprawdź ustawienia w zakładce <Firma> ", "",
                                 "- Zmień ustawienia na TAK-płatnik podatku VAT",
                                 "- Zmień błędny współczynnik " + ratio + " %", "- Wprowadź 100%", "",
                                 "- Na koniec wróć do ustawień jako NIEvatowiec."});
    case SplitReportId::R6: return halfText(ratioHalf, keptN, slot <= 1 ? "zwiększone" : "skorygowane");
    case SplitReportId::R7: return costText(ratioHalf, slot == 0);
    case SplitReportId::R8: return halfText(ratioHalf, keptN, "skorygowane");
    case SplitReportId::R9: return halfText(ratioHalf, keptN, slot == 1 || slot == 2 ? "zwiększone" : "skorygowane");
  }
  return "";
}

// Builds the caption from the same context as the text. R5 is the one report that names neither
// rate nor ratio.
std::string reportCaption(SplitReportId id, const SplitContext& ctx, int slot, double rate) {
  const std::string r = VatRateText(rate);
  const std::string ratio = ratioText(ctx.deductionRatio);
  const std::string cost = CarCostText(ctx.carCostChoice);
  switch (id) {
    case SplitReportId::None: return "";
    case SplitReportId::R1: return "Zmiana VAT " + r + " %  dla " + ratio + " % Netto";
    case SplitReportId::R2: return "Zmiana VAT " + r + " %  dla 50% Netto";
    case SplitReportId::R3: return "Zmiana VAT " + r + " %  dla Netto do " + cost + " rozl.kosztów";
    case SplitReportId::R4: return "Zmiana VAT " + r + " %  dla  50% Netto do " + cost + " rozl.kosztów";
    case SplitReportId::R5: return "UWAGA BŁĄD";
    case SplitReportId::R6:
      return std::string(slot == 1 ? "Zmiana VAT" : "Zmiana VAT ") + r + " %  dla  50% Netto * współczynnik" + ratio +
             " %";
    case SplitReportId::R7:
      // The first slot writes the ratio in six characters and the others in eight, so their
      // captions differ in spacing; 100.00 just fills the six.
      return "Zmiana VAT " + r + " %  dla  50% Netto*współcz." +
             FloatToFixed(slot == 0 ? 6 : 8, 2, ctx.deductionRatio) + " %  do " + cost + " rozl.kosztów";
    case SplitReportId::R8: return "Zmiana VAT " + r + " %  dla  50% Netto * współczynnik" + ratio + " %";
    // No space is written after "VAT" here; the padding in front of the rate from VatRateText
    // separates the two.
    case SplitReportId::R9: return "Zmiana VAT" + r + " %  dla  50% Netto * współczynnik" + ratio + " %";
  }
  return "";
}

// The net parameter is the newly typed amount and netOnEnter the earlier one; swapping them would
// reverse the two lines. The car groups show grouped amounts, groups 23 and 27 plain ones twelve
// characters wide, as their reports do.
Notice questionQ(const SplitContext& ctx, double rate, double net, double netOnEnter) {
  const bool cars = ctx.group == 22 || ctx.group == 26;
  auto A = [cars](double x) { return cars ? FormatAmountGrouped(x) : FloatToFixed(12, 2, x); };
  const std::string ratio = ratioText(ctx.deductionRatio);
  return Notice{
      Notice::Kind::Information, "Zmiana zapisów VAT " + VatRateText(rate) + " %  dla " + ratio + " % Netto",
      text::messageLines({"Zmiana istniejącej kwoty Netto : ", "", A(net) + "  - Kwota Netto ( wprowadzona ) ",
                          A(netOnEnter) + "  - Kwota Netto ( poprzednia ) ", "",
                          "Program wyzeruje wszystkie zapisy aby ", "ponownie wyliczyć różnice NETTO i VAT ",
                          "dodawane do pozycji VAT ZW ", "wynikające ze współczynnika proporcji = " + ratio + " %", "",
                          "Wprowadź ponownie kwoty NETTO dla odpowiednich stawek VAT. "})};
}

// The share of the net kept in a car slot.
double carShare(const SplitContext& ctx) {
  if (!ctx.vatPayer) {
    // Before 2019 every car expense is a whole tax cost: the share is 1.0 whatever the box last held, also for a
    // slot typed without passing through the first net box.
    if (ctx.group == 22 && !from2019(ctx.year)) return 1.0;
    // Group 26 of a company that is not a VAT payer keeps the invoice as typed: the cost share is a group-22
    // choice.
    if (ctx.group == 26) return 1.0;
    // What remains here is group 22 from 2019 of a company that is not a VAT payer: the chosen
    // cost share applies directly, without the half and without the deduction ratio.
    return ctx.carCostShare;
  }
  // For a VAT payer half of the net is kept, further reduced by the ratio for purchase type "1": a
  // ratio of 80 gives 80 / 100 * 0.5 = 0.4, so 400 of a net of 1000.
  return ctx.purchaseType == "1" ? ctx.deductionRatio / 100 * 0.5 : 0.5;
}

}  // namespace

// Works on copies, so the caller's amounts stay as they were until it takes over the outcome. The
// grosses must be passed back in on the next call, because the 0 % net in group 22 is worked out
// from those of the earlier slots.
SplitOutcome SplitNetExit(const SplitContext& ctx, int slot, double rate, double netOnEnter,
                          const SplitAmounts& amounts, const SlotGrosses& grosses) {
  SplitOutcome out;
  out.after = amounts;
  out.grosses = grosses;
  // Keeps the slot inside the arrays read below. A wrong slot or a group without a split gives
  // back the amounts unchanged.
  if (slot < 0 || slot >= VatSlotCount || !IsSplitGroup(ctx.group)) return out;
  const double N = amounts.net[static_cast<std::size_t>(slot)];
  const auto k = static_cast<std::size_t>(slot);
  const bool cars = ctx.group == 22 || ctx.group == 26;
  // Set before the change test, so the cost share is locked by a net that is there, even when this
  // exit leads to no split or to the question.
  if (ctx.group == 22 && std::fabs(N) > 0.001) out.lockCostShare = true;

  bool changed = std::fabs(netOnEnter - N) > 0.001;
  // In groups 23 and 27 an empty VAT in the first slot counts as a change. If the net was non-zero
  // on entering, the next test then turns this into the question, not into a split.
  if (!cars && slot == 0 && std::fabs(amounts.vat[0]) < 0.001) changed = true;
  if (!changed) return out;
  // A slot split before has already added its remainder to the exempt net, and that sum does not
  // record how much came from which slot. A second split would add to it again, so the user is
  // asked and the amounts stay as they are.
  if (std::fabs(netOnEnter) > 0.001) {
    out.action = SplitAction::Question;
    out.question = questionQ(ctx, rate, N, netOnEnter);
    return out;
  }

  out.action = SplitAction::Split;
  SplitFigures f;
  f.N = N;
  f.V = VatFromNet(rate, N);
  // The VAT stored before the split, needed at the end to decide whether the change is worth a
  // report.
  const double V0 = amounts.vat[k];
  SplitAmounts& a = out.after;
  if (!cars) {
    // With a ratio of 80 and a net of 1000 at 23 percent, n is 800, V is 230 and F is 184. The
    // parts not kept, 200 and 46, are added to the exempt net as 246.
    f.n = RoundAmount(-2, N * ctx.deductionRatio / 100);
    f.F = VatFromNet(rate, f.n);
    a.net[k] = f.n;
    a.vat[k] = f.F;
    a.netZw = RoundAmount(-2, a.netZw + RoundAmount(-2, (N - f.n + f.V) - f.F));
  } else {
    f.G = RoundAmount(-2, N + f.V);
    // Must be stored before the sums below, which read the gross of the current slot from this
    // array.
    out.grosses[k] = f.G;
    f.n = RoundAmount(-2, N * carShare(ctx));
    // The VAT is computed from the rounded net that is kept, not as a share of the full VAT, so
    // the stored pair agrees with the check in VatBoxExit.
    f.F = VatFromNet(rate, f.n);
    a.net[k] = f.n;
    a.vat[k] = f.F;
    const bool late = from2019(ctx.year);
    if (ctx.group == 22 && late && !ctx.vatPayer) {
      double grossSum = 0, before = 0;
      for (std::size_t i = 0; i <= k; ++i) grossSum += out.grosses[i];
      for (std::size_t i = 0; i < k; ++i) before += a.net[i] + a.vat[i];
      // Assigned, not added, because it covers slots 0 up to this one. A net of 1000 at 23 percent
      // with share 0.75 keeps 750 + 172.50, leaving 307.50 of the gross 1230. A second slot of 100
      // at 8 percent keeps 75 + 6 and raises the total to 334.50.
      a.net00 = RoundAmount(-2, grossSum - (before + f.n + f.F));
    } else if (ctx.group == 22 && late) {
      // The cost limit is the share of the net plus the VAT not deducted; what exceeds the kept
      // net goes to the exempt net: (1000 + 230 - 115) * 0.75 - 500 = 336.25.
      const double z = RoundAmount(-2, (N + f.V - f.F) * ctx.carCostShare - f.n);
      a.netZw = RoundAmount(-2, a.netZw + z);
      if (ctx.purchaseType != "1") {
        double upTo = 0;
        for (std::size_t i = 0; i <= k; ++i) upTo += a.net[i] + a.vat[i];
        // With half of the net kept, n + F is as large as the half left over, so the kept sum can
        // stand for the remainder: 615 - 336.25 = 278.75. Together 500 + 115 + 336.25 + 278.75
        // gives back the gross of 1230.
        a.net00 = RoundAmount(-2, upTo - a.netZw);
      } else {
        // With the ratio the kept part is no longer half, so the remainder is taken from the
        // slot's gross and added. At ratio 80, n is 400, F is 92 and z is 453.50, which leaves
        // 1230 - 400 - 92 - 453.50 = 284.50.
        a.net00 = RoundAmount(-2, a.net00 + (f.G - f.n - f.F - z));
      }
    } else if (ctx.group == 26 || ctx.vatPayer) {
      // The whole remainder goes to the exempt net: 1230 - 615 = 615 for half of 1000. In group 26
      // without VAT payer status the share is 1.0 and the remainder 0. Group 22 before 2019
      // without that status skips this branch, as nothing is left over there either.
      a.netZw = RoundAmount(-2, a.netZw + RoundAmount(-2, N + f.V - (f.n + f.F)));
    }
  }
  f.g = RoundAmount(-2, N - f.n);
  f.h = RoundAmount(-2, f.V - f.F);
  // Has to follow the branches above, because R4 and R7 print the 0 % net as it stands after the
  // split.
  f.net00 = a.net00;
  // A split that leaves the slot's VAT as it was is stored without a message, for example at a
  // rate of 0 percent with an empty VAT.
  if (std::fabs(V0 - f.F) > 0.001) {
    out.reportId = SplitReportFor(ctx);
    if (out.reportId != SplitReportId::None)
      out.report = Notice{Notice::Kind::Information, reportCaption(out.reportId, ctx, slot, rate),
                          reportText(out.reportId, ctx, slot, f)};
  }
  return out;
}

// Gives the blank amounts announced by the question of SplitNetExit. The slot grosses are a
// separate value and are not covered by this call.
SplitAmounts EmptyRegisterAmounts() { return SplitAmounts{}; }

// Undoes the typing of one net: the slot gets the amount it had on entering, and the VAT and the
// other nets stay as passed in. A slot outside the range returns a plain copy.
SplitAmounts RestoreSlotNet(const SplitAmounts& amounts, int slot, double netOnEnter) {
  SplitAmounts a = amounts;
  if (slot >= 0 && slot < VatSlotCount) a.net[static_cast<std::size_t>(slot)] = netOnEnter;
  return a;
}
