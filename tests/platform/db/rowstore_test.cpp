// The compact row store: a row keeps a slot only for the fields that are not null, so every field must read back
// exactly what was stored whichever of the fields before it are null, in tables wider than one word of null bits,
// and the order of rows by a field must not depend on the fields around it. The arena's large blocks must keep
// every row it handed out intact.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "db/dataset.h"
#include "db/rowstore.h"

namespace {

using db::FieldDef;
using db::FieldType;
using db::Value;

// 70 fields (two words of null bits), the kinds mixed so that texts and numbers alternate irregularly.
std::vector<FieldDef> WideFields() {
  std::vector<FieldDef> f;
  for (int i = 0; i < 70; ++i) {
    const std::string name = "F" + std::to_string(i);
    switch (i % 5) {
      case 0: f.push_back({name, FieldType::String, 40}); break;
      case 1: f.push_back({name, FieldType::Int32, 0}); break;
      case 2: f.push_back({name, FieldType::Float, 0}); break;
      case 3: f.push_back({name, i % 2 ? FieldType::Memo : FieldType::String, 40}); break;
      default: f.push_back({name, i % 3 ? FieldType::Date : FieldType::Boolean, 0}); break;
    }
  }
  return f;
}

Value SampleValue(FieldType t, int field, int row) {
  switch (t) {
    case FieldType::String:
    case FieldType::Memo: return Value("t" + std::to_string(field) + "/" + std::to_string(row) + " Żółć");
    case FieldType::Int32: return Value(static_cast<long long>(field * 1000 - row));
    case FieldType::Float: return Value(row * 0.01 - field);
    case FieldType::Boolean: return Value((row + field) % 2 == 0);
    case FieldType::Date: return Value::fromDateSerial(43466 + row + field);
    default: return Value(static_cast<long long>(row));
  }
}

TEST(RowStore, EveryFieldReadsBackWhicheverFieldsBeforeItAreNull) {
  const auto fields = WideFields();
  const db::detail::RowLayout layout(fields);
  db::detail::Arena arena;
  db::detail::RowBuilder b(layout);
  std::mt19937 rng(72);
  struct Kept {
    db::detail::Row row;
    std::vector<Value> values;
  };
  std::vector<Kept> kept;
  // Every field null, every field set, the first or the last of each word alone, and random mixtures; an empty
  // text is stored as null.
  std::vector<std::vector<bool>> patterns = {std::vector<bool>(70, false), std::vector<bool>(70, true)};
  for (int only : {0, 1, 63, 64, 69}) {
    std::vector<bool> p(70, false);
    p[static_cast<std::size_t>(only)] = true;
    patterns.push_back(p);
  }
  for (int i = 0; i < 300; ++i) {
    std::vector<bool> p(70);
    for (std::size_t f = 0; f < p.size(); ++f) p[f] = rng() % 3 != 0;
    patterns.push_back(p);
  }
  for (std::size_t r = 0; r < patterns.size(); ++r) {
    std::vector<Value> values;
    b.begin();
    for (int f = 0; f < 70; ++f) {
      Value v = patterns[r][static_cast<std::size_t>(f)]
                    ? SampleValue(fields[static_cast<std::size_t>(f)].type, f, static_cast<int>(r))
                    : Value();
      if (r % 7 == 3 && db::isTextType(fields[static_cast<std::size_t>(f)].type)) v = Value(std::string());
      b.add(v);
      values.push_back(v.kind() == Value::Kind::Text && v.textView().empty() ? Value() : v);
    }
    kept.push_back({b.finish(arena), values});
  }
  for (const Kept& k : kept) {  // read after all rows were built: no row was overwritten by a later one
    for (int f = 0; f < 70; ++f) {
      const Value& want = k.values[static_cast<std::size_t>(f)];
      EXPECT_EQ(layout.isNull(k.row, f), want.isNull()) << "field " << f;
      EXPECT_EQ(layout.value(k.row, f), want) << "field " << f;
    }
  }
  // A null field reads as the empty text or 0, never as a neighbour's value.
  const db::detail::Row empty = kept.front().row;
  EXPECT_EQ(layout.text(empty, 0), "");
  EXPECT_EQ(layout.integer(empty, 1), 0);
  EXPECT_EQ(layout.real(empty, 2), 0.0);
  // The null bits and no slot at all for a row of nulls; every slot and text for a full row.
  EXPECT_EQ(layout.size(empty), (70u + 7) / 8);
  EXPECT_GT(layout.size(kept[1].row), layout.size(kept[2].row));
}

TEST(RowStore, LargeBlocksKeepEveryRowAndGrowPastTheLargestRow) {
  const std::vector<FieldDef> fields = {{"N", FieldType::Int32, 0}, {"T", FieldType::Memo, 0}};
  const db::detail::RowLayout layout(fields);
  db::detail::Arena arena;
  db::detail::RowBuilder b(layout);
  std::vector<db::detail::Row> rows;
  const std::string big(5u << 20, 'x');  // a row larger than any block grown so far
  for (long long i = 0; i < 200000; ++i) {
    b.begin();
    b.addInteger(i);
    b.addText(i == 777 ? std::string_view(big) : std::string_view("wiersz"));
    rows.push_back(b.finish(arena));
  }
  EXPECT_GT(arena.bytes(), big.size());
  for (long long i = 0; i < 200000; ++i) {
    ASSERT_EQ(layout.integer(rows[static_cast<std::size_t>(i)], 0), i);
    ASSERT_EQ(layout.text(rows[static_cast<std::size_t>(i)], 1).size(), i == 777 ? big.size() : 6u);
  }
}

// A wide memory table edited through the dataset: values set and cleared move the slots of the fields after them,
// and the view keeps its order by a field that lies after fields that are null in some rows and not in others.
TEST(RowStore, AWideTableSortsAndEditsWhateverItsRowsLeaveNull) {
  const auto fields = WideFields();
  db::Dataset ds;
  ds.setFields(fields);
  ds.createDataSet();
  ds.setIndexFieldNames("F66");  // an Int32 in the second word of null bits
  const int f66 = ds.fieldIndex("F66"), f65 = ds.fieldIndex("F65"), f3 = ds.fieldIndex("F3");
  std::mt19937 rng(7);
  std::multiset<long long> keys;
  for (int r = 0; r < 200; ++r) {
    ds.append();
    for (int f = 0; f < 66; ++f)
      if (rng() % 2) ds.setField(f, SampleValue(fields[static_cast<std::size_t>(f)].type, f, r));
    const long long key = static_cast<long long>(rng() % 50);
    ds.setField(f66, key);
    keys.insert(key);
    ds.post();
  }
  ASSERT_EQ(ds.recordCount(), 200);
  auto it = keys.begin();
  for (int row = 0; row < ds.recordCount(); ++row, ++it) EXPECT_EQ(ds.value(row, f66).asInteger(), *it);

  // Fill a text before the key and clear one: the key and the text after it stay as they were.
  ds.first();
  const long long key = ds.field(f66).asInteger();
  ds.edit();
  ds.setField(f3, Value("nowy opis & <znaczniki>"));
  ds.setField(f65, Value("po"));
  ds.post();
  EXPECT_EQ(ds.field(f66).asInteger(), key);
  EXPECT_EQ(ds.field(f3).asString(), "nowy opis & <znaczniki>");
  ds.edit();
  ds.setField(f3, Value());
  ds.post();
  EXPECT_TRUE(ds.field(f3).isNull());
  EXPECT_EQ(ds.field(f65).asString(), "po");
  EXPECT_EQ(ds.field(f66).asInteger(), key);
  EXPECT_TRUE(ds.valid());
}

}  // namespace
