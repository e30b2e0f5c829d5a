// The introduction tab of the annex workbenches.
#include "AnnexIntroductionTab.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/application.h"
#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/qtext.h"

namespace {

// Heights in pixels: a memo rests at 25, grows to 110 when it gets the focus and shrinks again in
// its exit handler. The 60 of a maximised window applies only where the annex's definition gives
// no height of its own.
constexpr int MemoHeight = 25, MemoOpenHeight = 110, MemoMaximisedHeight = 60;

// A caption of P_1: the short ones of annex 1 in a narrow column, the long ones of the other annexes wider.
int CaptionWidth(const char* caption) { return std::string_view(caption).size() > 20 ? 660 : 120; }

}  // namespace

// The definition and the data source are kept as references, so both must outlive the tab. The
// constructor only builds and binds the widgets; the captions and dates that depend on the row
// appear with ShowState, which the window has to call once the row can be read.
AnnexIntroductionTab::AnnexIntroductionTab(const AnnexWorkbenchDef& def, ui::DataSource& mem, Period period,
                                           QWidget* parent)
    : QWidget(parent), def_(def), mem_(mem), period_(std::move(period)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* body = new QWidget(scroll);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(3);
  scroll->setWidget(body);

  // Sections appear on the screen in the order in which they pass through here. The lambda holds
  // the constructor's locals by reference, so a Build method may call it but must not store it for
  // later.
  const auto add = [&](ui::LayoutGroup* g) {
    g->setParent(body);
    column->addWidget(g);
    return g;
  };
  BuildVariantSection(add);
  BuildCompanySection(add);
  BuildPeriodSection(add);
  BuildMiddleGroups(add);
  BuildNotesSections(add);
  // The stretch takes the spare height, so folded sections stay together at the top instead of
  // spreading over the tab.
  column->addStretch(1);
  // Must follow the sections: it reads the editors they created, and whether PKD exists is known
  // only after the P_1 section.
  SetKeyOrder();
  FocusFirstEditorWhenOpened();
}

// The profit-and-loss variant: a choice sets the caption and folds the section.
void AnnexIntroductionTab::BuildVariantSection(const AddSection& add) {
  GroupWariant = add(Section("GroupWariant", {}));
  QStringList variants{"PORÓWNAWCZY", "KALKULACYJNY"};
  if (!def_.introduction.variantItems.empty()) {
    variants.clear();
    for (const char* item : def_.introduction.variantItems) variants << QString::fromUtf8(item);
  }
  RZiS_v = Radio(GroupWariant, "RZiS_v", {}, variants);
  // The flag is set before the captions are refreshed because the definition's variantCaption
  // receives it along with the chosen index. Nothing sets it back, so it holds for the life of the
  // tab.
  RZiS_v->setOnUserChange([this] {
    variantChosen_ = true;
    UpdateCaptions();
    GroupWariant->collapse();
  });
  // An annex whose profit-and-loss statement has one form: the group is neither shown nor used.
  GroupWariant->setVisible(def_.introduction.variant);
  GroupWariant->setEnabled(def_.introduction.variant);
}

// P_1, always open: the company's labels, PKD where the row has it, the NIP box and KRS.
void AnnexIntroductionTab::BuildCompanySection(const AddSection& add) {
  GroupP1 = add(new ui::LayoutGroup("P_1    Dane identyfikujące jednostkę"));
  GroupP1->setObjectName("GroupP1");
  NazwaLabel = new QLabel(GroupP1);
  NazwaLabel->setObjectName("NazwaLabel");
  AdresLabel = new QLabel(GroupP1);
  AdresLabel->setObjectName("AdresLabel");
  GroupP1->addWidget(NazwaLabel);
  GroupP1->addWidget(AdresLabel);
  // The member has no initialiser, and the key order, the event filter and FocusFirst all test it
  // against null, so it needs a value even when the row has no such field.
  PKD = nullptr;
  if (HasField("PKD")) {
    PKD = IdentifierEdit("PKD", 5);
    GroupP1->addItem("PKDItem", "P_1C   PKD", PKD)->setCaptionWidth(120);
  }
  NIP = new QLineEdit(GroupP1);
  NIP->setObjectName("NIP");
  // Not bound to the row: its text comes from ShowCompany. Without a focus policy it is also
  // skipped by Tab and by a mouse click.
  NIP->setReadOnly(true);
  NIP->setFocusPolicy(Qt::NoFocus);
  GroupP1->addItem("NIPItem", ui::qs(def_.introduction.nipCaption), NIP)
      ->setCaptionWidth(CaptionWidth(def_.introduction.nipCaption));
  KRS = IdentifierEdit("KRS", 12);
  GroupP1->addItem("KRSItem", ui::qs(def_.introduction.krsCaption), KRS)
      ->setCaptionWidth(CaptionWidth(def_.introduction.krsCaption));
  // The casts give the list one element type; the null test covers an annex without PKD.
  for (QWidget* w : {static_cast<QWidget*>(PKD), static_cast<QWidget*>(KRS), static_cast<QWidget*>(NIP)})
    if (w) w->setMaximumWidth(160);
}

// An upper-case editor of P_1 bound to its field of the row.
ui::DBEdit* AnnexIntroductionTab::IdentifierEdit(const char* field, int maxChars) {
  // The editor is created inside GroupP1, so that group must exist before this is called. One
  // string serves as object name and as field name.
  auto* e = new ui::DBEdit(GroupP1);
  e->setObjectName(field);
  e->setUpperCase(true);
  e->setMaxChars(maxChars);
  e->setDataSource(&mem_);
  e->setDataField(field);
  return e;
}

// P_2 / P_3: the box and, while it is ticked, the two dates.
void AnnexIntroductionTab::BuildPeriodSection(const AddSection& add) {
  GroupP2 = add(Section("GroupP2", {}));
  CzasOgranicz = new QCheckBox("P_3    Wskazanie okresu objętego sprawozdaniem finansowym", GroupP2);
  CzasOgranicz->setObjectName("CzasOgranicz");
  GroupP2->addWidget(CzasOgranicz);
  // The signal is clicked, which Qt does not emit for setChecked, so ShowState can set the box
  // from the row without writing back to it.
  QObject::connect(CzasOgranicz, &QCheckBox::clicked, this, [this] { ui::runGuarded([this] { P3Click(); }); });
  // Only the first character of the separator counts, and an empty one gives '-'. SetPeriod
  // derives it in the same way; the two must stay alike.
  const QChar separator = QChar::fromLatin1(period_.separator.empty() ? '-' : period_.separator[0]);
  DataOd = new ui::DateEdit(GroupP2, period_.yearFirst, separator);
  DataOd->setObjectName("DataOd");
  DataDo = new ui::DateEdit(GroupP2, period_.yearFirst, separator);
  DataDo->setObjectName("DataDo");
  for (ui::DateEdit* d : {DataOd, DataDo}) {
    d->setMaximumWidth(130);
    // The filter gives both date editors their Enter, Down and Up handling and the return to the
    // period's date.
    d->installEventFilter(this);
  }
  GroupP2->addItem("DataOdItem", "Data Od", DataOd)->setCaptionWidth(120);
  GroupP2->addItem("DataDoItem", "Data Do", DataDo)->setCaptionWidth(120);
}

// P_4 to P_7: annex 1's groups, or the annex's own.
void AnnexIntroductionTab::BuildMiddleGroups(const AddSection& add) {
  // Cleared first because an annex fills only some of these. UpdateCaptions relies on a null
  // Dane_laczne or P6_po_polacz to leave out the caption of a group that was not built.
  GroupP4 = GroupP5 = GroupP6 = GroupP7 = nullptr;
  Dane_laczne = P6_po_polacz = nullptr;
  if (def_.introduction.groups.empty()) BuildAnnexOneGroups(add);
  for (const IntroductionGroup& g : def_.introduction.groups) {
    ui::LayoutGroup* group = add(OwnGroup(g));
    // Ties a group of the definition to its public member by object name: a group named "GroupP5"
    // is stored in GroupP5, while a name outside the four sets no member and the group is still
    // shown.
    const std::pair<const char*, ui::LayoutGroup**> members[] = {
        {"GroupP4", &GroupP4}, {"GroupP5", &GroupP5}, {"GroupP6", &GroupP6}, {"GroupP7", &GroupP7}};
    for (const auto& [name, member] : members)
      if (group->objectName() == QLatin1String(name)) *member = group;
  }
}

// The notes, and the income-tax note.
void AnnexIntroductionTab::BuildNotesSections(const AddSection& add) {
  // Built for every annex and then shown or hidden by the definition, so the DodInfo memo exists
  // and is listed in memos even where the section is hidden.
  GroupNoty = add(Section("GroupNoty", "Dodatkowe informacje i objaśnienia"));
  Memo(GroupNoty, "DodInfo", "DodInfo");
  GroupNoty->setVisible(def_.introduction.notes);
  GroupPodatek = add(Section("GroupPodatek", "Informacja dodatkowa dotyczaca podatku dochodowego"));
  // The definition's order of the amounts is also their order for the keys, since SetKeyOrder
  // appends this vector as it stands.
  for (const auto& [field, caption] : def_.introduction.incomeTaxAmounts) {
    auto* e = new ui::DBEdit(GroupPodatek);
    e->setObjectName(field);
    e->setDataSource(&mem_);
    e->setDataField(field);
    e->setMaximumWidth(160);
    GroupPodatek->addItem(QString(field) + "Item", ui::qs(caption), e);
    incomeTax.push_back(e);
  }
  // Leaving the last amount folds the section, so the handler can be attached only after the loop
  // has found which one is last.
  if (!incomeTax.empty()) incomeTax.back()->setOnExit([this] { GroupPodatek->collapse(); });
  GroupPodatek->setVisible(def_.introduction.incomeTax);
}

// Enter and Down move on through the editors of P_1 and through the income-tax amounts, Up back.
void AnnexIntroductionTab::SetKeyOrder() {
  // With PKD present, annex 1 gets PKD, KRS and then the amounts; an annex with groups of its own
  // gets PKD, KRS, CzasOgranicz, DataOd, DataDo and then the amounts.
  std::vector<QWidget*> order;
  if (PKD) order.push_back(PKD);
  order.push_back(KRS);
  // An annex with groups of its own goes on from KRS through the P_3 box and its dates (Up in "Data Od" stays
  // with the date editor's own handling).
  if (!def_.introduction.groups.empty()) order.insert(order.end(), {CzasOgranicz, DataOd, DataDo});
  order.insert(order.end(), incomeTax.begin(), incomeTax.end());
  auto* navigation = new ui::KeyNavigation(this);
  navigation->setOrder(std::move(order));
  navigation->setKeys(DataOd, ui::KeyNavigation::EnterKey | ui::KeyNavigation::DownKey);
}

// Opened, P_6, P_7, the notes and the income-tax note focus their first editor (the annex's own groups: OwnGroup).
void AnnexIntroductionTab::FocusFirstEditorWhenOpened() {
  // Own groups already have a handler from OwnGroup; a second one here would compete for the
  // focus. P_5 is absent from the list because ShowDescriptionWhileThreatened looks after its
  // focus.
  const bool annexOne = def_.introduction.groups.empty();
  for (ui::LayoutGroup* g : {annexOne ? GroupP6 : nullptr, annexOne ? GroupP7 : nullptr, GroupNoty, GroupPodatek}) {
    if (!g) continue;
    QObject::connect(g, &ui::LayoutGroup::collapsedChanged, this, [g](bool collapsed) {
      if (collapsed) return;
      // Visibility is asked relative to the group, so an editor hidden inside it is passed over,
      // whatever the state of the widgets around the group. The search stops at the first match.
      for (QWidget* w : g->findChildren<QWidget*>())
        if ((dynamic_cast<ui::DBMemo*>(w) || dynamic_cast<ui::DBRadioGroup*>(w) || dynamic_cast<ui::DBEdit*>(w)) &&
            w->isVisibleTo(g)) {
          w->setFocus(Qt::OtherFocusReason);
          return;
        }
    });
  }
}

// Used only when the definition lists no groups. In each radio group here the first item, index 0,
// is TAK and index 1 is NIE; the caption functions and the test for a threat receive these
// indices.
void AnnexIntroductionTab::BuildAnnexOneGroups(const AddSection& add) {
  // P_4.
  GroupP4 = add(Section("GroupP4", {}));
  Dane_laczne = Radio(GroupP4, "Dane_laczne", {}, {"TAK - zawiera dane łączne", " NIE - nie zawiera danych łącznych"});
  Dane_laczne->setOnUserChange([this] {
    UpdateCaptions();
    GroupP4->collapse();
  });

  // P_5: continuation, and the description while it is threatened.
  GroupP5 = add(Section("GroupP5", {}));
  KontDzial = Radio(GroupP5, "KontDzial", "P_5A    Czy działalność będzie kontynuowana ?   ",
                    {"TAK", " NIE będzie kontynuowana"});
  // The section stays open after this answer, unlike P_4, because the second question and its
  // description follow in the same group.
  KontDzial->setOnUserChange([this] { UpdateCaptions(); });
  // Mind the sense of the answer: the question is whether there are no threatening circumstances,
  // so TAK (0) means no threat and NIE (1) means that there is one and P_5C is needed.
  ZagrKontDzial = Radio(GroupP5, "ZagrKontDzial",
                        "P_5B    Wskazanie, czy nie istnieją okoliczności wskazujące na zagrożenie kontynuowania "
                        "działalności",
                        {"TAK  ( Brak okoliczności wskazujących na zagrożenie kontynuowania działalności)",
                         " NIE   ( Wystąpiły okoliczności wskazujące na zagrożenie kontynuowania działalności)"});
  ui::DBMemo* p5c = Memo(GroupP5, "OpisZagrKontDzial", "P_5C");
  ShowDescriptionWhileThreatened(GroupP5, p5c);

  // P_6: the merger, annex 1 only.
  GroupP6 = nullptr;
  P6_po_polacz = nullptr;
  if (HasField("P6_po_polacz")) {
    GroupP6 = add(Section("GroupP6", {}));
    P6_po_polacz = Radio(GroupP6, "P6_po_polacz", "P_6A",
                         {"TAK - sprawozdanie PO połączeniu spółek", " NIE  - sprawozdanie PRZED połączeniem spółek"});
    ui::DBMemo* p6b = Memo(GroupP6, "MetRozlPolacz", "P_6B");
    // The choice leads on to the description of the merger, so the section is not folded here.
    P6_po_polacz->setOnUserChange([this, p6b] {
      UpdateCaptions();
      p6b->setFocus(Qt::OtherFocusReason);
    });
  }

  // P_7: the accounting policies.
  GroupP7 = add(Section("GroupP7", "P_7    Zasady (polityka) rachunkowości"));
  Memo(GroupP7, "MetodaWycen", "P_7A");
  Memo(GroupP7, "UstWynFinans", "P_7B");
  Memo(GroupP7, "SposSporzSpraw", "P_7C");
  Memo(GroupP7, "POolitRach", "P_7D");
}

// Returns a group that is not yet in the column; the caller places it. The continuation kind
// shares the field names of annex 1's P_5, so the same row values drive both forms, and a label
// "P_4" would give the questions "P_4A", "P_4B" and "P_4C".
ui::LayoutGroup* AnnexIntroductionTab::OwnGroup(const IntroductionGroup& own) {
  if (own.kind == IntroductionGroup::Kind::Continuation) {
    // The continuation questions under the annex's number of the group, as annex 1's P_5.
    const std::string label = own.label;
    // The group and its label are kept because UpdateCaptions rebuilds this caption from the
    // answers and the label. For an annex without such a group the pointer stays null and that
    // step is skipped.
    continuation_ = Section(own.name, {});
    continuationLabel_ = label;
    ui::LayoutGroup* g = continuation_;
    KontDzial = Radio(g, "KontDzial", ui::qs(label + "A   Czy działalność będzie kontynuowana ?"),
                      {"TAK", " NIE będzie kontynuowana"});
    KontDzial->setOnUserChange([this] { UpdateCaptions(); });
    ZagrKontDzial = Radio(g, "ZagrKontDzial",
                          ui::qs(label + "B   Wskazanie, czy nie istnieją okoliczności wskazujące na zagrożenie "
                                         "kontynuowania działalności"),
                          {"Tak ( Brak okoliczności wskazujących na zagrożenie kontynuowania działalności)",
                           " Nie ( Wystąpiły okoliczności wskazujące na zagrożenie kontynuowania działalności)"});
    ui::DBMemo* c =
        Memo(g, "OpisZagrKontDzial",
             ui::qs(label + "C   Opis okoliczności wskazujących  na zagrożenie kontynuowania działalności"));
    Widen(c);
    ShowDescriptionWhileThreatened(g, c);
    return g;
  }
  // A fixed caption over memos; opened, the first memo has the focus.
  ui::LayoutGroup* g = Section(own.name, ui::qs(own.label));
  if (own.line) {
    auto* line = new QLabel(ui::qs(own.line), g);
    line->setWordWrap(true);
    g->addWidget(line);
  }
  ui::DBMemo* first = nullptr;
  for (const IntroductionMemo& m : own.memos) {
    ui::DBMemo* memo = Memo(g, m.field, ui::qs(m.caption));
    Widen(memo);
    if (!first) first = memo;
  }
  // A group without memos gets no handler, so the captured pointer is never null.
  if (first)
    QObject::connect(g, &ui::LayoutGroup::collapsedChanged, this, [first](bool collapsed) {
      if (!collapsed) first->setFocus(Qt::OtherFocusReason);
    });
  return g;
}

// The description of a threat to the continuation is shown only while there is one, and takes the focus when it
// appears or its group opens.
void AnnexIntroductionTab::ShowDescriptionWhileThreatened(ui::LayoutGroup* g, ui::DBMemo* description) {
  // ZagrKontDzial must already be the radio group of this section, so this is called after it is
  // created. A change by the user is read from the radio group itself, while an opened section
  // reads the row.
  ZagrKontDzial->setOnUserChange([this, description] {
    const bool threatened = ZagrKontDzial->itemIndex() == 1;
    // The parent is the layout item around the memo, so the caption disappears together with the
    // editor.
    description->parentWidget()->setVisible(threatened);
    if (threatened) description->setFocus(Qt::OtherFocusReason);
    UpdateCaptions();
  });
  QObject::connect(g, &ui::LayoutGroup::collapsedChanged, this, [this, description](bool collapsed) {
    if (collapsed) return;
    // Without a current record Value gives 0, which counts as no threat, and the description stays
    // hidden.
    const bool threatened = Value("ZagrKontDzial") == 1;
    description->parentWidget()->setVisible(threatened);
    if (threatened) description->setFocus(Qt::OtherFocusReason);
  });
}

// Replaces the narrow caption width of 60 that Memo sets, which suits short captions such as
// "P_7A". A memo whose parent is not a layout item is left unchanged.
void AnnexIntroductionTab::Widen(ui::DBMemo* memo) {
  if (auto* item = dynamic_cast<ui::LayoutItem*>(memo->parentWidget())) {
    item->setCaptionWidth(360);
    item->label()->setWordWrap(true);
  }
}

ui::LayoutGroup* AnnexIntroductionTab::Section(const char* name, const QString& caption) {
  // A caption bar from the start: the captions that follow the row are set by UpdateCaptions.
  auto* g = new ui::LayoutGroup(caption.isEmpty() ? QString::fromLatin1(name) : caption);
  // BuildMiddleGroups finds the members of an annex's own groups by this name, so it must match
  // the name in the definition.
  g->setObjectName(name);
  g->setCollapsible(true);
  // Folded before any handler is connected, so building the tab moves no focus.
  g->setCollapsed(true);
  return g;
}

ui::DBRadioGroup* AnnexIntroductionTab::Radio(ui::LayoutGroup* g, const char* field, const QString& caption,
                                              const QStringList& items) {
  auto* r = new ui::DBRadioGroup(caption, items, g, Qt::Vertical);
  r->setObjectName(field);
  // The captions are computed from the row and not from the radio group, so a choice has to reach
  // the record at once for them to follow it.
  r->setImmediatePost(true);
  r->setDataSource(&mem_);
  r->setDataField(field);
  g->addWidget(r);
  return r;
}

ui::DBMemo* AnnexIntroductionTab::Memo(ui::LayoutGroup* g, const char* field, const QString& caption) {
  auto* m = new ui::DBMemo(g);
  // ShowState looks up the threat description by this name, so it has to remain the field name.
  m->setObjectName(field);
  m->setDataSource(&mem_);
  m->setDataField(field);
  m->setFixedHeight(MemoHeight);
  // The filter enlarges the memo when it gets the focus; the exit handler below is its
  // counterpart.
  m->installEventFilter(this);
  ui::installFocusHighlight(m);
  // Left: stored into its field and posted, and small again.
  m->setOnExit([this, m] {
    m->setFixedHeight(maximised_ ? MaximisedHeight() : MemoHeight);
    mem_.post();
  });
  g->addItem(QString(field) + "Item", caption, m)->setCaptionWidth(60);
  memos.push_back(m);
  return m;
}

bool AnnexIntroductionTab::HasField(const char* field) const {
  // Asks the annex's layout and not the dataset, so it also works in the constructor, whether or
  // not the row is open.
  return db::findField(def_.annex->introductionLayout.fields, field) >= 0;
}

int AnnexIntroductionTab::Value(const char* field) const {
  db::Dataset* ds = mem_.dataset();
  // No dataset, a closed one, no current record or a field the annex lacks all give 0, the index
  // of the first item. The captions can therefore be built at any time, but 0 does not prove that
  // an answer was given.
  if (!ds || !ds->isOpen() || ds->recNo() <= 0 || !HasField(field)) return 0;
  return static_cast<int>(ds->field(field).asInteger());
}

void AnnexIntroductionTab::SetPeriod(Period period) {
  // The new dates are not put into the editors here; ShowState and RestorePeriodDate take them
  // from period_ later.
  period_ = std::move(period);
  const QChar separator = QChar::fromLatin1(period_.separator.empty() ? '-' : period_.separator[0]);
  for (ui::DateEdit* d : {DataOd, DataDo}) d->setDateOrder(period_.yearFirst, separator);
}

// The order matters: the box and the dates are set first, because the visibility of the dates and
// the caption of P_2 are read from these widgets. A call replaces dates that were typed but have
// not reached the row.
void AnnexIntroductionTab::ShowState() {
  const bool limited = Value("CzasOgranicz") == 1;
  CzasOgranicz->setChecked(limited);
  db::Dataset* ds = mem_.dataset();
  // The period's dates are the default; the row's own pair is used only when CzasOgranicz is 1 and
  // there is a current record.
  std::string from = period_.dateFrom, to = period_.dateTo;
  if (limited && ds && ds->isOpen() && ds->recNo() > 0) {
    from = ds->field("DataOdOgr").asString();
    to = ds->field("DataDoOgr").asString();
  }
  DataOd->setEditText(ui::qs(ShownDateOfIso(from, period_.yearFirst, period_.separator)));
  DataDo->setEditText(ui::qs(ShownDateOfIso(to, period_.yearFirst, period_.separator)));
  ShowLimitDates();
  // The description of a threat to the continuation, only while there is one.
  if (auto* p5c = findChild<ui::DBMemo*>("OpisZagrKontDzial"))
    p5c->parentWidget()->setVisible(Value("ZagrKontDzial") == 1);
  UpdateCaptions();
}

void AnnexIntroductionTab::ShowCompany(const std::string& name, const std::string& address, const std::string& nip) {
  NazwaLabel->setText(ui::qs(name));
  AdresLabel->setText(ui::qs(address));
  NIP->setText(ui::qs(nip));
}

void AnnexIntroductionTab::UpdateCaptions() {
  // A caption function of the annex's own definition takes precedence over the common one; with
  // neither, the caption of the group is left as it is.
  if (def_.introduction.variantCaption)
    GroupWariant->setCaption(ui::qs(def_.introduction.variantCaption(Value("RZiS_v"), variantChosen_)));
  else if (def_.introduction.variant) GroupWariant->setCaption(ui::qs(VariantCaption(Value("RZiS_v"))));
  UpdateLimitCaption();
  if (Dane_laczne) GroupP4->setCaption(ui::qs(CombinedDataCaption(Value("Dane_laczne"))));
  if (def_.introduction.groups.empty())
    GroupP5->setCaption(ui::qs(ContinuationCaption(Value("KontDzial"), Value("ZagrKontDzial"))));
  if (continuation_)
    continuation_->setCaption(
        ui::qs(ContinuationCaption(Value("KontDzial"), Value("ZagrKontDzial"), continuationLabel_)));
  if (P6_po_polacz) GroupP6->setCaption(ui::qs(MergerCaption(Value("P6_po_polacz"))));
}

void AnnexIntroductionTab::UpdateLimitCaption() {
  // Reads the box and the editors and not the row, since typed dates are not in the row yet. It
  // runs after a click on the box, after ShowState and when "Data Do" loses the focus, so a change
  // in "Data Od" alone shows at the next of these.
  GroupP2->setCaption(ui::qs(PeriodLimitCaption(CzasOgranicz->isChecked(), DataOd->editText().toStdString(),
                                                DataDo->editText().toStdString())));
}

void AnnexIntroductionTab::ShowLimitDates() {
  const bool on = CzasOgranicz->isChecked();
  for (ui::DateEdit* d : {DataOd, DataDo}) d->parentWidget()->setVisible(on);
}

void AnnexIntroductionTab::P3Click() {
  db::Dataset* ds = mem_.dataset();
  if (ds && ds->isOpen() && ds->recNo() > 0) {
    // A record already in edit is not put into edit again; the post then also stores whatever else
    // was pending in it. Without a current record only the display follows the box.
    if (!ds->editing()) ds->edit();
    ds->setField("CzasOgranicz", db::Value(CzasOgranicz->isChecked() ? 1 : 0));
    ds->post();
  }
  ShowLimitDates();
  UpdateLimitCaption();
}

std::optional<std::pair<std::string, std::string>> AnnexIntroductionTab::LimitedPeriod() const {
  // A returned pair says only that the box is ticked. If "Data Od" can be read and "Data Do"
  // cannot, the pair holds the first date and an empty text, so the caller has to test each one.
  if (!CzasOgranicz->isChecked()) return std::nullopt;
  const auto from = IsoOfShownDate(DataOd->editText().toStdString(), period_.yearFirst);
  const auto to = IsoOfShownDate(DataDo->editText().toStdString(), period_.yearFirst);
  return std::make_pair(from.value_or(std::string()), to.value_or(std::string()));
}

void AnnexIntroductionTab::SetMaximised(bool on) {
  // Set for every case, although the memo with the focus is skipped below: that one keeps its open
  // height, and its exit handler reads this flag to choose the height it returns to.
  maximised_ = on;
  for (ui::DBMemo* m : memos)
    if (!m->hasFocus()) m->setFixedHeight(on ? MaximisedHeight() : MemoHeight);
}

void AnnexIntroductionTab::FocusFirst() {
  // An existing but hidden PKD leaves the focus where it is; KRS is the substitute only for an
  // annex that has no PKD at all.
  if (PKD && PKD->isVisible()) PKD->setFocus(Qt::OtherFocusReason);
  // An annex without PKD: its KRS editor.
  if (!PKD && KRS->isVisible()) KRS->setFocus(Qt::OtherFocusReason);
}

int AnnexIntroductionTab::MaximisedHeight() const {
  // A height of 0 or less in the definition means the common 60.
  return def_.introduction.memoMaximisedHeight > 0 ? def_.introduction.memoMaximisedHeight : MemoMaximisedHeight;
}

void AnnexIntroductionTab::RestorePeriodDate(ui::DateEdit* edit) {
  // The date comes from the period and not from the limit stored in the row. Only the editor's
  // text changes; the row and the caption of P_2 follow later.
  const std::string& iso = edit == DataOd ? period_.dateFrom : period_.dateTo;
  edit->setEditText(ui::qs(ShownDateOfIso(iso, period_.yearFirst, period_.separator)));
}

bool AnnexIntroductionTab::eventFilter(QObject* watched, QEvent* event) {
  if (auto* m = dynamic_cast<ui::DBMemo*>(watched); m && event->type() == QEvent::FocusIn) {
    // Returning false lets the memo process the focus event itself as well.
    m->setFixedHeight(MemoOpenHeight);
    return false;
  }
  auto* date = dynamic_cast<ui::DateEdit*>(watched);
  if (!date) return false;
  if (event->type() == QEvent::FocusOut && date == DataDo) UpdateLimitCaption();
  if (event->type() == QEvent::KeyPress) {
    // Remembers that a press was seen here, so that a release belonging to a press in another
    // widget is ignored. The flag is shared by both editors: Enter pressed in "Data Od" moves the
    // focus, its release arrives in "Data Do" and clears the flag without touching the date.
    dateKeyDown_ = true;
    auto* k = static_cast<QKeyEvent*>(event);
    // Combinations with Alt are not taken over here, so Alt+Down and Alt+Up still reach the date
    // editor.
    const bool alt = ui::keyModifiers(*k) & Qt::AltModifier;
    if (date == DataOd && !alt && (ui::isEnterKey(*k) || k->key() == Qt::Key_Down)) {
      // With the P_3 box not ticked "Data Do" is hidden and cannot take the focus, so the next
      // widget in the tab order gets it. Returning true keeps the key from the editor.
      if (DataDo->isVisible()) DataDo->setFocus(Qt::TabFocusReason);
      else focusNextChild();
      return true;
    }
    // Up goes from "Data Do" to "Data Od", and from there to PKD, or to KRS where the annex has no
    // PKD.
    if (k->key() == Qt::Key_Up && !alt) {
      if (date == DataDo) DataOd->setFocus(Qt::BacktabFocusReason);
      else if (PKD) PKD->setFocus(Qt::BacktabFocusReason);
      else KRS->setFocus(Qt::BacktabFocusReason);
      return true;
    }
  }
  // The date is put back on release because the editor handles the press after this filter; a text
  // set during the press would then be changed by the deletion.
  if (event->type() == QEvent::KeyRelease && dateKeyDown_) {
    dateKeyDown_ = false;
    auto* k = static_cast<QKeyEvent*>(event);
    // Backspace or Delete puts back the period's own date.
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) RestorePeriodDate(date);
  }
  return false;
}
