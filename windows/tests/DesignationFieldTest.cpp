// The designation field of the title-block window: the new document's sheet named and laid out by
// the type of its designation, the kind boxes of a specification, the first use proposed, the
// annulment and the registry's answers, the clipboard's offers, the approval sheet's designation,
// and how often one typed key runs the field's handling.

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "documents/DocumentState.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/FieldMarking.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

// Registry entries (the first registered, the second only listed) and an annulled designation:
// every change number of its notices below zero.
const QStringList kDesignationRows = {
    u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, DESI, NAIM) VALUES ('АБВГ', '301261', '001', 'Иванов', 'Вал')"_s,
    u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, DESI, NAIM) VALUES ('АБВГ', '301261', '003', '', 'Вал')"_s,
    u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (3, 'АБВГ.301261.007', -2)"_s,
    u"INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (3, 'АБВГ.301261.007', -1)"_s,
};

// Document types the sample catalogue lacks, with codes of the tests' own.
struct TypeRow {
  const char16_t* code;
  const char16_t* type;
};
constexpr TypeRow kTypes[] = {
    {u"ВКД", u"Ведомость электронной конструкторской документации"},
    {u"ОПП", u"Опись папки"},
    {u"ОПА", u"Опись альбома"},
    {u"ОП", u"Опись"},
    {u"ТЭ4", u"Таблица соединений"},
    {u"ВН", u"Ведомость документов на носителях данных"},
    {u"ВФ", u"Ведомость файлов"},
    {u"ВДЗ", u"Ведомость допустимых замен"},
    {u"УДЛ", u"Данные изготовления. Удостоверяющий лист"},
    {u"ОД", u"Общие данные"},
    {u"ВОК", u"Ведомость основного комплекта"},
    {u"ЧУ", u"Чертеж установки оборудования и металлоконструкций"},
    {u"ЧПК", u"Чертеж прокладки кабелей"},
    {u"ВМ", u"Ведомость материалов"},
    {u"ВКП", u"Ведомость кабельной продукции"},
    {u"СПО", u"Спецификация. Программное обеспечение"},
};

QStringList TypeRows() {
  QStringList rows;
  for (const TypeRow& row : kTypes)
    rows << u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC, NUMB) VALUES ('%1', '%2', 'А4', '9', '900')"_s.arg(
        QString::fromUtf16(row.type), QString::fromUtf16(row.code));
  return rows;
}

class DesignationField : public TitleInputFixture {
 protected:
  void SetUp() override {
    TitleInputFixture::SetUp();
    MakeDatabase(false, kDesignationRows + TypeRows());
  }

  // An empty worksheet of the saved sample workbook shown in the window: the activation starts a
  // new document on a worksheet of its own.
  void NewDocument() {
    title->Unload();
    frame::gEventsOff = true;
    book->addWorksheet(std::nullopt, book->sheets(book->sheetsCount())).activate();
    frame::gEventsOff = false;
    title->Show();
    ASSERT_TRUE(title->DocNew());
    ASSERT_EQ(book->activeSheet()->name(), u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s);
    m_messages->clear();
  }
  xl::Worksheet Active() const { return *book->activeSheet(); }
  qint32 State() const { return frame::gOstrim->StateOfDocument(Active()); }
  QString Messages() const { return m_messages->texts().join(u'|'); }
};

TEST_F(DesignationField, ANewListOfElementsIsNamedLaidOutAndKeepsItsRowAfterInput) {
  const struct {
    const char* what;
    QString zoneFields;
    qint32 state;
  } cases[] = {
      {"with the zone column", u"1"_s, DocumentState::PE_EDIT_Z},
      {"without it", u"0"_s, DocumentState::PE_EDIT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store(u"ZoneFields"_s, c.zoneFields);
    ReadSettings();
    NewDocument();
    for (const QString& box : {u"chkOD"_s, u"chkSpB"_s, u"cboVarsCount"_s}) EXPECT_TRUE(C(box).visible());

    Type(u"txtOboz"_s, u"АБВГ.468157.001 ПЭ3"_s);
    EXPECT_EQ(C(u"txtTdoc"_s).text(), u"Перечень элементов"_s);
    EXPECT_EQ(Active().name(), u"АБВГ.468157.001 ПЭ3"_s);
    EXPECT_EQ(State(), c.state);
    EXPECT_FALSE(C(u"chkSpB"_s).enabled());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();

    Type(u"txtNaim"_s, u"Блок питания"_s);
    Press(u"cmdInput"_s);
    EXPECT_FALSE(title->DocNew());
    for (const QString& box : {u"chkOD"_s, u"chkSpB"_s, u"cboVarsCount"_s}) EXPECT_FALSE(C(box).enabled());
    EXPECT_EQ(ListCell(Active(), u"Обозначение"_s).text().value_or(QString()), u"АБВГ.468157.001 ПЭ3"_s);
    EXPECT_EQ(Active().name(), u"АБВГ.468157.001 ПЭ3"_s);
    EXPECT_EQ(State(), c.state);
    if (c.state == DocumentState::PE_EDIT_Z) {
      const QString path = Screenshot(u"title-new-list-of-elements"_s);
      EXPECT_FALSE(QImage(path).isNull());
    }
    // The next case starts on a sheet of its own.
    frame::gEventsOff = true;
    Active().setName(u"Готово "_s + c.zoneFields);
    frame::gEventsOff = false;
  }
}

TEST_F(DesignationField, TheTypeOfTheCodeChoosesTheBlankInTheOrderOfTheTypes) {
  const struct {
    QString code;
    qint32 state;  // NONE: the worksheet stays as it was
  } cases[] = {
      {u"ВС"_s, DocumentState::VSA_EDIT},      {u"ВКД"_s, DocumentState::VSA_EDIT},
      {u"ОПП"_s, DocumentState::OP1_EDIT},     {u"ВД"_s, DocumentState::VD_OP_EDIT},
      {u"ОП"_s, DocumentState::VD_OP_EDIT},    {u"ОПА"_s, DocumentState::VD_OP_EDIT},
      {u"ВП"_s, DocumentState::VPA_EDIT},      {u"ВИ"_s, DocumentState::VI_EDIT},
      {u"ДП"_s, DocumentState::DP_EDIT},       {u"ПТ"_s, DocumentState::PT_EP_TP_EDIT},
      {u"ЭП"_s, DocumentState::PT_EP_TP_EDIT}, {u"ТП"_s, DocumentState::PT_EP_TP_EDIT},
      {u"ПЭ3"_s, DocumentState::PE_EDIT_Z},    {u"ТЭ4"_s, DocumentState::TB_EDIT},
      {u"ВН"_s, DocumentState::VN_EDIT},       {u"ВЭ"_s, DocumentState::VE_EDIT},
      {u"ВФ"_s, DocumentState::VF_EDIT},       {u"ВДЗ"_s, DocumentState::VDZ_EDIT},
      {u"УДЛ"_s, DocumentState::UD_EDIT},      {u"ОД"_s, DocumentState::OD_EDIT},
      {u"ВОК"_s, DocumentState::VK_EDIT},      {u"ЧУ"_s, DocumentState::CHU_EDIT},
      {u"ЧПК"_s, DocumentState::CHU1_EDIT},    {u"ВМ"_s, DocumentState::VM_EDIT},
      {u"ВКП"_s, DocumentState::D27_EDIT},     {u"СПО"_s, DocumentState::SPA_EDIT},
      {u"СБ"_s, DocumentState::NONE},
  };
  NewDocument();
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    frame::gEventsOff = true;
    Active().cells().clear();
    // What a type without a blank must leave standing.
    if (c.state == DocumentState::NONE) Active().range(u"B7"_s).setValueLiteral(u"строка"_s);
    frame::gEventsOff = false;
    const QString oboz = u"АБВГ.000000.%1 "_s.arg(++number, 3, 10, QChar(u'0')) + c.code;
    Type(u"txtOboz"_s, oboz);
    EXPECT_EQ(Active().name(), oboz);
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(C(u"mnuDocuUpdateVN"_s).visible(), c.state == DocumentState::VN_EDIT);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
  }
  EXPECT_EQ(Active().range(u"B7"_s).text().value_or(QString()), u"строка"_s);
}

TEST_F(DesignationField, WithoutAnActiveWorkbookTheWorksheetStepsAreLeftOut) {
  NewDocument();
  Type(u"txtOboz"_s, u"АБВГ.301261.031"_s);
  frame::gEventsOff = true;
  book->close(false);
  book.reset();
  frame::gEventsOff = false;
  // A new document: the type is read, no worksheet is named or laid out.
  Type(u"txtOboz"_s, u"АБВГ.468157.002 ПЭ3"_s);
  EXPECT_EQ(C(u"txtTdoc"_s).text(), u"Перечень элементов"_s);
  EXPECT_EQ(C(u"txtPerv"_s).text(), u"АБВГ.468157.002"_s);
  EXPECT_FALSE(title->vars().bObozChanging);
  // Not new and without a code: the handling ends at the general-data test.
  title->session().unread();
  Type(u"txtOboz"_s, u"АБВГ.301261.032"_s);
  EXPECT_EQ(C(u"txtTdoc"_s).text(), QString());
  EXPECT_FALSE(title->vars().bObozChanging);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();
}

TEST_F(DesignationField, WithoutACodeTheKindBoxesChooseTheSpecification) {
  NewDocument();
  Type(u"txtOboz"_s, u"АБВГ.301261.011"_s);
  EXPECT_EQ(State(), DocumentState::SPA_EDIT);
  EXPECT_TRUE(C(u"chkSpB"_s).enabled());
  EXPECT_TRUE(C(u"chkOD"_s).enabled());
  EXPECT_FALSE(C(u"cboVarsCount"_s).enabled());

  // Variant B: ten quantity columns (then the list link), and the count of executions offered.
  C(u"chkSpB"_s).userClick();
  EXPECT_EQ(State(), DocumentState::SPB_EDIT);
  EXPECT_TRUE(Active().range(u"Q1"_s).mergeCells().value_or(false));
  EXPECT_TRUE(C(u"cboVarsCount"_s).enabled());
  EXPECT_EQ(C(u"cboVarsCount"_s).items(),
            (QStringList{QString(), u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s}));

  // Twenty: a sheet laid as variant B already stays; unticked and ticked again it has twenty.
  C(u"cboVarsCount"_s).setListIndex(2);
  EXPECT_TRUE(Active().range(u"Q1"_s).mergeCells().value_or(false));
  C(u"chkSpB"_s).userClick();
  EXPECT_EQ(State(), DocumentState::SPA_EDIT);
  EXPECT_FALSE(C(u"cboVarsCount"_s).enabled());
  C(u"chkSpB"_s).userClick();
  EXPECT_EQ(State(), DocumentState::SPB_EDIT);
  EXPECT_FALSE(Active().range(u"Q1"_s).mergeCells().value_or(false));
  EXPECT_EQ(Active().range(u"Z2"_s).numberFormat(), u"@"_s);  // execution 20
  EXPECT_NE(Active().range(u"AA2"_s).numberFormat(), u"@"_s);

  // General data unticks variant B; its type puts its code into the designation, whose own
  // handling lays the general data's blank.
  C(u"chkOD"_s).userClick();
  EXPECT_EQ(C(u"chkSpB"_s).value(), 0);
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.011 ОД"_s);
  EXPECT_EQ(Active().name(), u"АБВГ.301261.011 ОД"_s);
  EXPECT_EQ(State(), DocumentState::OD_EDIT);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();

  // A sheet holding rows: the question, answered No, keeps them below the heading of variant B
  // (six rows, where variant A had one).
  C(u"chkOD"_s).userClick();
  Type(u"txtOboz"_s, u"АБВГ.301261.011"_s);
  EXPECT_EQ(State(), DocumentState::SPA_EDIT);
  frame::gEventsOff = true;
  Active().range(u"D5"_s).setValueLiteral(u"АБВГ.123456.001"_s);
  frame::gEventsOff = false;
  m_messages->enqueue(platform::ui::kAnswerNo);
  C(u"chkSpB"_s).userClick();
  ASSERT_EQ(m_messages->shown().size(), 1);
  EXPECT_EQ(m_messages->shown().at(0).defaultAnswer, platform::ui::kAnswerNo);
  EXPECT_EQ(State(), DocumentState::SPB_EDIT);
  EXPECT_EQ(Active().range(u"D10"_s).text().value_or(QString()), u"АБВГ.123456.001"_s);
  EXPECT_TRUE(C(u"cboVarsCount"_s).enabled());
}

// A new document started while the one shown has general data or variant B ticked, its sheet
// renamed by hand since: the boxes are cleared for the new document, whose sheet keeps the name
// and the blank of variant A it was made with (not named after the designation still shown)
// until its own designation is typed; the document before keeps its sheet and blank.
TEST_F(DesignationField, ANewDocumentAfterOneWithAKindBoxTickedIsNotNamedByTheBox) {
  const struct {
    const char* what;
    const char16_t* box;
    QString designation;
    QString named;  // the sheet, named after the designation with the box ticked
    qint32 state;
    QString next;
  } cases[] = {
      {"general data", u"chkOD", u"АБВГ.301261.011"_s, u"АБВГ.301261.011 ОД"_s, DocumentState::OD_EDIT,
       u"АБВГ.301261.012"_s},
      {"variant B", u"chkSpB", u"АБВГ.301261.013"_s, u"АБВГ.301261.013"_s, DocumentState::SPB_EDIT,
       u"АБВГ.301261.014"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewDocument();
    Type(u"txtOboz"_s, c.designation);
    C(QString::fromUtf16(c.box)).userClick();
    const xl::Worksheet before = Active();
    ASSERT_EQ(before.name(), c.named);
    ASSERT_EQ(State(), c.state);
    const QString renamed = c.named + u" руками"_s;
    frame::gEventsOff = true;
    before.setName(renamed);
    frame::gEventsOff = false;

    title->mnuDocuNew_Click();
    ASSERT_TRUE(title->DocNew());
    const xl::Worksheet made = *title->session().sheet();
    EXPECT_EQ(made.name(), u"ОБОЗ.НАЧЕНИЯ.НЕТ"_s);
    EXPECT_EQ(frame::gOstrim->StateOfDocument(made), DocumentState::SPA_EDIT);
    EXPECT_EQ(C(u"chkOD"_s).value(), 0);
    EXPECT_EQ(C(u"chkSpB"_s).value(), 0);
    EXPECT_EQ(C(u"txtOboz"_s).text(), QString());
    EXPECT_EQ(before.name(), renamed);
    EXPECT_EQ(frame::gOstrim->StateOfDocument(before), c.state);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().toStdString();

    // Its own designation names and lays it out.
    Type(u"txtOboz"_s, c.next);
    EXPECT_EQ(made.name(), c.next);
    EXPECT_EQ(frame::gOstrim->StateOfDocument(made), DocumentState::SPA_EDIT);
  }
}

TEST_F(DesignationField, RowsTypedAfterTheRowsWereDeletedAreAskedAboutAgain) {
  NewDocument();
  const auto typeRow = [&](int row, const QString& designation) {
    frame::gEventsOff = true;
    Active().cells(row, 4).setValueLiteral(designation);
    Active().cells(row, 5).setValueLiteral(u"Кабель"_s);
    frame::gEventsOff = false;
  };
  const auto designationAt = [&](int row) { return Active().cells(row, 4).text().value_or(QString()); };

  // Rows below the heading: the next designation asks, and Да deletes them.
  typeRow(3, u"АБВГ.301264.002"_s);
  m_messages->enqueue(platform::ui::kAnswerYes);
  Type(u"txtOboz"_s, u"АБВГ.301261.011"_s);
  ASSERT_EQ(m_messages->shown().size(), 1);
  EXPECT_EQ(designationAt(3), QString());

  // Typed on over a sheet with nothing below its heading: no question.
  Type(u"txtOboz"_s, u"АБВГ.301261.012"_s);
  EXPECT_EQ(m_messages->shown().size(), 1);

  // A row typed since is new work: that Да does not stand for it; asked again, Нет keeps it.
  typeRow(2, u"АБВГ.301266.001"_s);
  m_messages->enqueue(platform::ui::kAnswerNo);
  Type(u"txtOboz"_s, u"АБВГ.301261.001"_s);
  ASSERT_EQ(m_messages->shown().size(), 2);
  EXPECT_TRUE(m_messages->shown().at(1).text.contains(u"ниже шапки есть данные"_s));
  EXPECT_EQ(Active().name(), u"АБВГ.301261.001"_s);
  EXPECT_EQ(State(), DocumentState::SPA_EDIT);
  EXPECT_EQ(designationAt(2), u"АБВГ.301266.001"_s);

  // That Нет holds for the rest of the designation's keys.
  Type(u"txtOboz"_s, u"АБВГ.301261.002"_s);
  EXPECT_EQ(m_messages->shown().size(), 2);
  EXPECT_EQ(designationAt(2), u"АБВГ.301266.001"_s);
}

TEST_F(DesignationField, WhileTheNameWaitsForTheDocumentNothingFollowsTheDesignation) {
  Specification().activate();
  title->Load();  // not shown: the name keeps its load text
  ASSERT_TRUE(C(u"txtNaim"_s).text().contains(u"ОЖИДАЕМ..."_s));
  const QString sheet = Active().name();
  bool raised = false;
  C(u"txtPerv"_s).on(windows::Event::Change, [&] { raised = true; });
  C(u"txtOboz"_s).setText(u"АБВГ.301261.001 СБ"_s);
  EXPECT_FALSE(title->vars().bObozChanging);
  EXPECT_FALSE(raised);
  EXPECT_EQ(C(u"txtPerv"_s).text(), QString());
  EXPECT_EQ(C(u"txtTdoc"_s).text(), QString());
  EXPECT_EQ(C(u"lblOboz"_s).text(), QString());
  EXPECT_EQ(Active().name(), sheet);
}

TEST_F(DesignationField, TheFirstUseIsProposedByTheKindOfDesignation) {
  Specification().activate();
  title->Show();
  const QString whereUsed = u"АБВГ.421457.001 Шкаф"_s;
  const struct {
    const char* what;
    QString stored;  // the stored first use
    QString oboz;
    QString proposed;
    bool good;
  } cases[] = {
      {"assembly drawing: its base", QString(), u"АБВГ.301261.001 СБ"_s, u"АБВГ.301261.001"_s, true},
      {"part with a code: where used", QString(), u"АБВГ.715432.001 ТЧ"_s, whereUsed, true},
      {"no blank: where used", QString(), u"АБВГ.301261.001"_s, whereUsed, true},
      {"stored", u"АБВГ.100000.001"_s, u"АБВГ.301261.001 СБ"_s, u"АБВГ.100000.001"_s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame::gAttDoc->aPerv(c.stored);
    frame::gAttDoc->WhereUsed = whereUsed;
    Type(u"txtOboz"_s, QString());
    Type(u"txtOboz"_s, c.oboz);
    EXPECT_EQ(C(u"txtPerv"_s).text(), c.proposed);
    EXPECT_EQ(C(u"txtPerv"_s).bold(), !c.good);
    EXPECT_EQ(C(u"txtPerv"_s).foreColor(), c.good ? 0 : Commun::kDiffersColor);
  }
  // An empty first use is marked, on its tool tip only.
  C(u"txtPerv"_s).setToolTip(QString());
  Type(u"txtPerv"_s, QString());
  EXPECT_TRUE(C(u"txtPerv"_s).bold());
  EXPECT_EQ(C(u"txtPerv"_s).toolTip(), u"Уточните Перв. примен."_s);
}

TEST_F(DesignationField, TheRegistryAndTheNoticesShowTheirStateAboveTheDesignation) {
  Specification().activate();
  title->Show();
  const struct {
    const char* what;
    QString oboz;
    QString caption;
    qint32 color;
  } cases[] = {
      {"not in the registry", u"АБВГ.301261.005"_s, u"Нет в реестре!"_s, 255},
      {"listed, not registered", u"АБВГ.301261.003"_s, u"Есть в реестре, не зарегистрированно!"_s, 255},
      {"registered", u"АБВГ.301261.001 СБ"_s, QString(), 0},
      {"not of the registry form", u"12345.001"_s, u"Обозначение не по ГОСТ 2.201"_s, 0},
  };
  Type(u"txtNaim"_s, u"Вал"_s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Type(u"txtOboz"_s, c.oboz);
    EXPECT_EQ(C(u"lblOboz"_s).text(), c.caption);
    EXPECT_EQ(C(u"txtOboz"_s).foreColor(), c.color);
    EXPECT_FALSE(C(u"cmdToNaim"_s).visible());
  }

  // Annulled: the highest change number of its notices is negative.
  Type(u"txtOboz"_s, u"АБВГ.301261.007"_s);
  EXPECT_EQ(C(u"lblOboz"_s).text(), u"Документ аннулирован!!!"_s);
  EXPECT_EQ(C(u"txtOboz"_s).backColor(), 255);

  // Another name in the registry: the typed one blue, both buttons; the button takes the registry's.
  Type(u"txtNaim"_s, u"Вал ведущий"_s);
  Type(u"txtOboz"_s, u"АБВГ.301261.001"_s);
  EXPECT_EQ(C(u"txtNaim"_s).foreColor(), Commun::kDiffersColor);
  EXPECT_EQ(C(u"txtNaim"_s).toolTip(), u"В реестре: Вал"_s);
  EXPECT_TRUE(C(u"cmdToNaim"_s).visible());
  EXPECT_TRUE(C(u"cmdToRegistry"_s).visible());
  C(u"cmdToNaim"_s).userClick();
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Вал"_s);
  EXPECT_EQ(C(u"txtNaim"_s).foreColor(), 0);
  EXPECT_FALSE(C(u"cmdToNaim"_s).visible());
  EXPECT_FALSE(C(u"cmdToRegistry"_s).visible());
  C(u"cmdToRegistry"_s).userClick();
  EXPECT_EQ(m_messages->texts().value(0), u"В разработке"_s);

  // An empty name is filled in.
  Type(u"txtOboz"_s, QString());
  Type(u"txtNaim"_s, QString());
  Type(u"txtOboz"_s, u"АБВГ.301261.001"_s);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Вал"_s);
  EXPECT_EQ(C(u"txtNaim"_s).foreColor(), 0);
  EXPECT_FALSE(C(u"cmdToNaim"_s).visible());
}

TEST_F(DesignationField, TheClipboardAndTheFileNameOfferDesignationAndName) {
  Specification().activate();
  title->Show();
  const clsFunc func;
  const auto rightButton = [this] {
    windows::EventArgs args;
    args.button = 2;
    C(u"txtOboz"_s).raise(windows::Event::MouseDown, args);
  };
  ASSERT_TRUE(func.ClipboardSetText(u"  АБВГ.301261.001     Вал  "_s));
  rightButton();
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.001"_s);
  EXPECT_EQ(C(u"txtNaim"_s).text(), u"Вал"_s);

  ASSERT_TRUE(func.ClipboardSetText(u"АБВГ.301261.003    Ось"_s));  // four blanks
  rightButton();
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.001"_s);

  // The clipboard's button: its offer when the pointer comes over it; nothing without text.
  C(u"cmdToObozNaim"_s, 2).raise(windows::Event::MouseMove);
  EXPECT_EQ(C(u"cmdToObozNaim"_s, 2).toolTip(), u"АБВГ.301261.003    Ось"_s);
  QGuiApplication::clipboard()->clear();
  C(u"cmdToObozNaim"_s, 2).raise(windows::Event::MouseMove);
  EXPECT_EQ(C(u"cmdToObozNaim"_s, 2).toolTip(), QString());
  C(u"cmdToObozNaim"_s, 2).userClick();
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.001"_s);
  // The file name's button offering "(пусто)" does nothing.
  title->vars().sDocFileName = u"(пусто)"_s;
  title->CommandToObozVisible();
  C(u"cmdToObozNaim"_s, 0).userClick();
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.001"_s);

  // A workbook named after the designation, change number and name: no offer, in any case.
  Type(u"txtIzme"_s, u"2"_s);
  for (const QString& file : {u"АБВГ.301261.001(2) Вал"_s, u"абвг.301261.001(2) ВАЛ"_s}) {
    SCOPED_TRACE(file.toStdString());
    title->vars().sDocFileName = file;
    title->CommandToObozVisible();
    EXPECT_FALSE(C(u"cmdToObozNaim"_s, 0).visible());
  }
  title->vars().sDocFileName = u"АБВГ.301261.001(1) Вал"_s;
  title->CommandToObozVisible();
  EXPECT_TRUE(C(u"cmdToObozNaim"_s, 0).visible());
}

TEST_F(DesignationField, TheApprovalSheetsDesignationFollowsTheDesignation) {
  Specification().activate();
  title->Show();
  Type(u"txtOboz"_s, u"АБВГ.301261.001"_s);
  C(u"chkLU"_s).setValue(0);
  EXPECT_FALSE(C(u"txtObozLU"_s).visible());
  EXPECT_EQ(C(u"txtObozLU"_s).text(), QString());
  C(u"chkLU"_s).userClick();
  EXPECT_TRUE(C(u"txtObozLU"_s).visible());
  EXPECT_EQ(C(u"txtObozLU"_s).text(), u"АБВГ.301261.001-ЛУ"_s);
  EXPECT_EQ(C(u"txtObozLU"_s).foreColor(), 0);
  Type(u"txtObozLU"_s, u"АБВГ.301261.001 -ЛУ"_s);
  EXPECT_EQ(C(u"txtObozLU"_s).foreColor(), 255);
  C(u"txtObozLU"_s).raise(windows::Event::DblClick);
  EXPECT_EQ(C(u"txtObozLU"_s).text(), u"АБВГ.301261.001-ЛУ"_s);
  EXPECT_EQ(C(u"txtObozLU"_s).foreColor(), 0);
  // A filled field stays when the box is ticked again; unticked it is emptied.
  Type(u"txtObozLU"_s, u"АБВГ.301261.002-ЛУ"_s);
  C(u"chkLU"_s).userClick();
  EXPECT_EQ(C(u"txtObozLU"_s).text(), QString());
  EXPECT_FALSE(C(u"txtObozLU"_s).visible());
}

TEST_F(DesignationField, OneTypedKeyRunsTheDesignationsHandlingABoundedNumberOfTimes) {
  NewDocument();
  int runs = 0;
  title->controls()->setTrace([&runs](const windows::Control& c, windows::Event e) {
    if (c.is(u"txtOboz") && e == windows::Event::Change) ++runs;
  });
  // A general-data document: its type writes its code into the designation, which runs the
  // handling once more, nested; the code written back ends it.
  Type(u"txtOboz"_s, u"АБВГ.301261.021"_s);
  ASSERT_TRUE(C(u"chkOD"_s).enabled());
  runs = 0;
  C(u"chkOD"_s).userClick();
  EXPECT_EQ(runs, 1);
  runs = 0;
  Type(u"txtOboz"_s, u"АБВГ.301261.022"_s);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(C(u"txtOboz"_s).text(), u"АБВГ.301261.022 ОД"_s);
  EXPECT_EQ(Active().name(), u"АБВГ.301261.022 ОД"_s);
  EXPECT_EQ(State(), DocumentState::OD_EDIT);
  EXPECT_FALSE(title->vars().bObozChanging);
  // Without the general data: a designation without code is handled once.
  C(u"chkOD"_s).userClick();
  runs = 0;
  Type(u"txtOboz"_s, u"АБВГ.301261.023"_s);
  EXPECT_EQ(runs, 1);
  title->controls()->setTrace(nullptr);
}

}  // namespace
