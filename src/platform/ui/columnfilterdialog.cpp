// The column filter window of the grids.
#include "columnfilterdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// Lets the user describe one column's filter and hands it back as a ColumnFilter; the model is
// read here, not changed. The constructor builds the controls, loadColumn() fills them from the
// model, again whenever another column is picked (dropping the ticks and conditions set for the
// one before), and filter() reads them back. Operators ties both directions together: loadColumn()
// selects an operator by its enum value plus one and filter() takes Operators[index - 1], so the
// array must keep the order of the enum.
constexpr FilterOperator Operators[] = {
    FilterOperator::Equal,      FilterOperator::NotEqual,       FilterOperator::Less,     FilterOperator::LessOrEqual,
    FilterOperator::Greater,    FilterOperator::GreaterOrEqual, FilterOperator::Contains, FilterOperator::NotContains,
    FilterOperator::BeginsWith, FilterOperator::EndsWith,       FilterOperator::Empty,    FilterOperator::NotEmpty};

// An operator list: an empty first item (no condition), then the operators as the filter bar writes them.
QComboBox* operatorList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItem(QString());
  for (FilterOperator op : Operators) list->addItem(filterOperatorText(op));
  return list;
}

// The rows of the value list as high as the grids' rows, from the font: its line and a margin, so that the check
// boxes stand apart and the accents over capitals ("Ż", "Ó", "Ċ") are drawn whole.
class ValueRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
    return size;
  }
};

QString columnCaption(const GridModel& m, int column) {
  const GridColumn& c = m.column(column);
  return c.caption.trimmed().isEmpty() ? QString::fromStdString(c.field) : c.caption.trimmed();
}

}  // namespace

ColumnFilterDialog::ColumnFilterDialog(const GridModel& model, int column, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("ColumnFilterDialog");
  setWindowTitle(QString::fromUtf8("Filtr kolumny"));
  setModal(true);

  columnList_ = new QComboBox(this);
  columnList_->setObjectName("FilterColumn");
  for (int c = 0; c < model.columnCount(); ++c)
    if (model.column(c).visible && model.fieldOf(c) >= 0) {
      // columns_ turns an index of the list back into a column of the model, so the two must grow
      // together. Hidden columns and columns without a field are not offered.
      columns_.push_back(c);
      columnList_->addItem(columnCaption(model, c));
    }

  auto* valueGroup = new QGroupBox(QString::fromUtf8("Wartości"), this);
  allValues_ = new QCheckBox(QString::fromUtf8("(Wszystkie)"), valueGroup);
  allValues_->setObjectName("FilterAllValues");
  values_ = new QListWidget(valueGroup);
  values_->setObjectName("FilterValues");
  values_->setMinimumHeight(160);
  values_->setItemDelegate(new ValueRowDelegate(values_));
  auto* valueColumn = new QVBoxLayout(valueGroup);
  valueColumn->addWidget(allValues_);
  valueColumn->addWidget(values_, 1);

  auto* conditionGroup = new QGroupBox(QString::fromUtf8("Warunek niestandardowy"), this);
  op1_ = operatorList(conditionGroup, "Condition1Op");
  value1_ = new QLineEdit(conditionGroup);
  value1_->setObjectName("Condition1Value");
  joinAnd_ = new QRadioButton(QString::fromUtf8("i"), conditionGroup);
  joinAnd_->setObjectName("JoinAnd");
  joinAnd_->setChecked(true);
  joinOr_ = new QRadioButton(QString::fromUtf8("lub"), conditionGroup);
  joinOr_->setObjectName("JoinOr");
  op2_ = operatorList(conditionGroup, "Condition2Op");
  value2_ = new QLineEdit(conditionGroup);
  value2_->setObjectName("Condition2Value");
  auto* conditions = new QFormLayout(conditionGroup);
  auto* first = new QHBoxLayout;
  first->addWidget(op1_);
  first->addWidget(value1_, 1);
  conditions->addRow(first);
  auto* join = new QHBoxLayout;
  join->addWidget(joinAnd_);
  join->addWidget(joinOr_);
  join->addStretch(1);
  conditions->addRow(join);
  auto* second = new QHBoxLayout;
  second->addWidget(op2_);
  second->addWidget(value2_, 1);
  conditions->addRow(second);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  QPushButton* clear = buttons->addButton(QString::fromUtf8("Usuń filtr"), QDialogButtonBox::ResetRole);
  clear->setObjectName("ClearBtn");
  QPushButton* cancel = buttons->addButton(QString::fromUtf8("Anuluj"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CancelBtn");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The filter emptied, then taken as chosen.
  connect(clear, &QPushButton::clicked, this, [this] {
    allValuesClicked(false);
    allValues_->setChecked(false);
    op1_->setCurrentIndex(0);
    op2_->setCurrentIndex(0);
    value1_->clear();
    value2_->clear();
    // Accepting makes the caller take the emptied controls by the same path as OK, as an empty
    // filter.
    accept();
  });

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8("Kolumna"), columnList_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(valueGroup, 1);
  layout->addWidget(conditionGroup);
  layout->addWidget(buttons);

  // clicked comes from the user's click and not from setChecked(), so the handler below and
  // loadColumn() can set this box without ticking or unticking the whole list.
  connect(allValues_, &QCheckBox::clicked, this, [this](bool on) { allValuesClicked(on); });
  connect(values_, &QListWidget::itemChanged, this, [this] {
    bool all = values_->count() > 0;
    for (int i = 0; i < values_->count() && all; ++i) all = values_->item(i)->checkState() == Qt::Checked;
    allValues_->setChecked(all);
  });
  // Connected after the list was filled, so that adding its items loads nothing.
  connect(columnList_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < static_cast<int>(columns_.size())) loadColumn(columns_[static_cast<std::size_t>(i)]);
  });
  const auto at = std::find(columns_.begin(), columns_.end(), column);
  // A column that is not offered falls back to the first entry. Adding the first item already made
  // index 0 current, and choosing it again would send no signal, so loadColumn() is then called
  // directly.
  const int index = at == columns_.end() ? 0 : static_cast<int>(at - columns_.begin());
  if (columnList_->currentIndex() == index && !columns_.empty()) loadColumn(columns_[static_cast<std::size_t>(index)]);
  else columnList_->setCurrentIndex(index);
}

// The values of the column, ticked as its filter has them, and its conditions.
void ColumnFilterDialog::loadColumn(int column) {
  column_ = column;
  const ColumnFilter* current = model_.columnFilter(column);
  // Without this, each item filled in below would run the itemChanged handler, which walks the
  // list.
  const QSignalBlocker block(values_);
  values_->clear();
  for (const QString& v : model_.columnValues(column)) {
    auto* item = new QListWidgetItem(v.isEmpty() ? QString::fromUtf8("(Puste)") : v, values_);
    // The item may show "(Puste)", but the real text is kept in UserRole, where filter() reads it.
    item->setData(Qt::UserRole, v);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // A filter without a value list does not restrict by value; its boxes start unticked.
    const bool listed = current != nullptr && !current->values.empty();
    const bool ticked = listed && std::find(current->values.begin(), current->values.end(), v) != current->values.end();
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  allValues_->setChecked(false);
  op1_->setCurrentIndex(0);
  op2_->setCurrentIndex(0);
  value1_->clear();
  value2_->clear();
  if (current != nullptr) {
    const auto show = [](const FilterCondition& c, QComboBox* op, QLineEdit* value) {
      // Item 0 is the empty choice, hence the shift by one: the operator with enum value 2 is item
      // 3.
      op->setCurrentIndex(static_cast<int>(c.op) + 1);
      value->setText(c.operand);
    };
    if (!current->conditions.empty()) show(current->conditions[0], op1_, value1_);
    if (current->conditions.size() > 1) show(current->conditions[1], op2_, value2_);
    (current->anyCondition ? joinOr_ : joinAnd_)->setChecked(true);
  }
  setWindowTitle(QString::fromUtf8("Filtr kolumny: ") + columnCaption(model_, column));
}

void ColumnFilterDialog::allValuesClicked(bool on) {
  // Each changed item runs the itemChanged handler, which leaves "(Wszystkie)" right after the
  // last one.
  for (int i = 0; i < values_->count(); ++i) values_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

ColumnFilter ColumnFilterDialog::filter() const {
  ColumnFilter f;
  // No tick and a tick on each value both end as an empty value list; with 2 of 5 ticked, those
  // two texts are kept.
  int ticked = 0;
  for (int i = 0; i < values_->count(); ++i)
    if (values_->item(i)->checkState() == Qt::Checked) {
      f.values.push_back(values_->item(i)->data(Qt::UserRole).toString());
      ++ticked;
    }
  // Every value ticked filters nothing.
  if (ticked == values_->count()) f.values.clear();
  // A row whose operator is the empty item is left out, whatever its text. When just the second
  // row is filled in, its condition becomes conditions[0] and so appears in the first row when it
  // is loaded again.
  for (const auto& [op, value] : {std::pair{op1_, value1_}, std::pair{op2_, value2_}})
    if (op->currentIndex() > 0) f.conditions.push_back({Operators[op->currentIndex() - 1], value->text()});
  f.anyCondition = joinOr_->isChecked();
  return f;
}

}  // namespace ui
