// The page setup of the preview.
#include "report/PageSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace report {

namespace {

// Builds a modal form from a PageSetup and turns its controls back into one. The constructor fills
// the controls from the page and only then connects the signals; a change of paper or orientation
// then recomputes the margin limits. Nothing is stored besides the widgets: chosen() reads them
// afresh at each call, and the limits themselves are worked out from what it returns.
QDoubleSpinBox* marginBox(QWidget* parent, const char* name, double value) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(1);
  box->setSingleStep(1);
  box->setSuffix(" mm");
  // The range comes before the value because a spin box clamps what it is given, and its default
  // maximum of 99.99 would cut a larger margin. The limit of 500 is provisional:
  // paperOrOrientationChanged sets the one that fits the page.
  box->setRange(0, 500);
  box->setValue(value);
  return box;
}

}  // namespace

PageSetupDialog::PageSetupDialog(const PageSetup& page, QWidget* parent) : QDialog(parent) {
  setObjectName("PageSetupDialog");
  setWindowTitle(QStringLiteral("Ustawienia strony"));
  setModal(true);

  auto* paperGroup = new QGroupBox(QStringLiteral("Papier"), this);
  paper_ = new QComboBox(paperGroup);
  paper_->setObjectName("PaperCombo");
  for (const Paper& p : papers())
    paper_->addItem(QString("%1  (%2 x %3 mm)")
                        .arg(QString::fromLatin1(p.name), QString::number(p.width), QString::number(p.height)));
  const Paper* current = paperOfPage(page);
  // The combo rows were added in the order of papers(), so the pointer's distance from the start
  // of that list is the row: the third paper gives 2. chosen() relies on the same order.
  paper_->setCurrentIndex(current == nullptr ? 0 : static_cast<int>(current - papers().data()));
  portrait_ = new QRadioButton(QStringLiteral("Pionowa"), paperGroup);
  portrait_->setObjectName("PortraitBtn");
  landscape_ = new QRadioButton(QStringLiteral("Pozioma"), paperGroup);
  landscape_->setObjectName("LandscapeBtn");
  (page.orientation() == Orientation::Landscape ? landscape_ : portrait_)->setChecked(true);
  auto* paperForm = new QFormLayout(paperGroup);
  paperForm->addRow(QStringLiteral("Rozmiar"), paper_);
  // Made without a parent, as addRow below hands it to the form, which then owns it.
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(portrait_);
  orientation->addWidget(landscape_);
  orientation->addStretch(1);
  paperForm->addRow(QStringLiteral("Orientacja"), orientation);

  auto* marginGroup = new QGroupBox(QStringLiteral("Marginesy"), this);
  left_ = marginBox(marginGroup, "LeftMarginEdit", page.left);
  top_ = marginBox(marginGroup, "TopMarginEdit", page.top);
  right_ = marginBox(marginGroup, "RightMarginEdit", page.right);
  bottom_ = marginBox(marginGroup, "BottomMarginEdit", page.bottom);
  auto* marginForm = new QFormLayout(marginGroup);
  marginForm->addRow(QStringLiteral("Lewy"), left_);
  marginForm->addRow(QStringLiteral("Górny"), top_);
  marginForm->addRow(QStringLiteral("Prawy"), right_);
  marginForm->addRow(QStringLiteral("Dolny"), bottom_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CancelBtn");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* column = new QVBoxLayout(this);
  column->addWidget(paperGroup);
  column->addWidget(marginGroup);
  column->addWidget(buttons);

  connect(paper_, &QComboBox::currentIndexChanged, this, [this] { paperOrOrientationChanged(); });
  // The two buttons share a parent and so exclude each other; either choice toggles this one, and
  // one connection covers both.
  connect(portrait_, &QRadioButton::toggled, this, [this] { paperOrOrientationChanged(); });
  // The initial values were set before the signals were connected, so the limits need this first
  // call.
  paperOrOrientationChanged();
}

// The margins can be no larger than the page chosen leaves room for.
void PageSetupDialog::paperOrOrientationChanged() {
  const PageSetup page = chosen();
  // Lowering a maximum also lowers a value above it: 80 under a new maximum of 70 becomes 70, and
  // stays 70 if a larger paper is chosen afterwards.
  left_->setMaximum(largestMargin(page.width));
  right_->setMaximum(largestMargin(page.width));
  top_->setMaximum(largestMargin(page.height));
  bottom_->setMaximum(largestMargin(page.height));
}

PageSetup PageSetupDialog::chosen() const {
  PageSetup margins;
  margins.left = left_->value();
  margins.top = top_->value();
  margins.right = right_->value();
  margins.bottom = bottom_->value();
  // A combo with no selection reports -1, which is read here as the first paper.
  const int i = std::max(0, paper_->currentIndex());
  return pageOn(papers()[static_cast<std::size_t>(i)],
                landscape_->isChecked() ? Orientation::Landscape : Orientation::Portrait, margins);
}

}  // namespace report
