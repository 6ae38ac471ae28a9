// The XML ground of the workbook parts: the scanner accepts well-formed XML 1.0 as other programs
// write it and refuses what is not, with the part and line in the message; the writer escapes
// what needs escaping. Malformed inputs are one table.

#include <QBuffer>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlScanner.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace {

using namespace xl::xlsx;
using Token = XmlScanner::Token;

// A device that gives its bytes a few at a time, so tokens cross the scanner's refills.
class TrickleDevice : public QIODevice {
 public:
  // The device opens itself, since QIODevice refuses reads until it is open. A step below 1 would
  // never get through the data.
  TrickleDevice(QByteArray data, qint64 step) : m_data(std::move(data)), m_step(step) { open(ReadOnly); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* out, qint64 max) override {
    // The smallest of three limits wins: what the caller has room for, the step, and what is left.
    // Ten bytes at step 7 come as 7, then 3, then 0 at the end, where memcpy copies nothing.
    const qint64 n = std::min({max, m_step, static_cast<qint64>(m_data.size()) - m_at});
    std::memcpy(out, m_data.constData() + m_at, static_cast<size_t>(n));
    m_at += n;
    return n;
  }
  // QIODevice declares this pure virtual, so it must exist; the device is open for reading only
  // and -1 reports failure.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray m_data;
  qint64 m_step;
  qint64 m_at = 0;
};

// Every token as text: "<a x=1>", "'text'", "</a>".
QString tokens(XmlScanner& s) {
  QStringList out;
  // The loop ends only at EndDocument or when next() throws. The FormatError is let through on
  // purpose: the test of malformed documents catches it around this call.
  for (;;) {
    switch (s.next()) {
      case Token::StartElement: {
        QString t = u'<' + QString::fromUtf8(s.qualifiedName());
        // Values are printed as the scanner gives them, without quotes or escaping, so a decoded
        // "1 & 2" shows up as a=1 & 2.
        for (const auto& a : s.attributes())
          t += u' ' + QString::fromUtf8(a.qualifiedName) + u'=' + QString::fromUtf8(a.value);
        out.append(t + u'>');
        break;
      }
      case Token::EndElement:
        out.append(QStringLiteral("</") + QString::fromUtf8(s.qualifiedName()) + u'>');
        break;
      case Token::Characters:
        out.append(u'\'' + QString::fromUtf8(s.text()) + u'\'');
        break;
      case Token::EndDocument:
        return out.join(u' ');
    }
  }
}

TEST(XlsxXmlScanner, TokensEntitiesAndLineEnds) {
  // One document gathers the cases that could go wrong at a refill: a byte order mark, a
  // declaration, references, "\r\n" and CDATA. The mark, the declaration, the comment and the
  // newline after the root must give no token.
  const QByteArray doc =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- a comment -->"
      "<r:root xmlns:r=\"u\" a='1 &amp; 2' "
      "b=\"x&#10;y\tz\"><e/>t&lt;&#x416;&quot;\r\nx<![CDATA[<raw>]]></r:root>\n";
  // In attribute b the reference &#10; stays a newline while the literal tab becomes a space, as
  // XML normalizes attribute values. In text "\r\n" becomes "\n". The empty element gives a start
  // and an end, and CDATA is a token of its own, apart from the text before it.
  const QString expected =
      QStringLiteral("<r:root xmlns:r=u a=1 & 2 b=x\ny z> <e> </e> 't<Ж\"\nx' '<raw>' </r:root>");
  XmlScanner whole(doc, QStringLiteral("p.xml"));
  EXPECT_EQ(tokens(whole), expected);
  // At step 1 readData hands out the three-byte mark in three calls and cuts every reference
  // apart. The expected tokens stay the same, so a refill must not split a text in two either.
  for (qint64 step : {1, 2, 3, 7}) {
    SCOPED_TRACE(step);
    TrickleDevice device(doc, step);
    XmlScanner trickled(&device, QStringLiteral("p.xml"));
    EXPECT_EQ(tokens(trickled), expected);
  }
}

TEST(XlsxXmlScanner, LocalNamesAndUtf16) {
  // The declaration says only "UTF-16", without a byte order; the mark written by this flag
  // supplies it.
  QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  const QByteArray doc =
      toUtf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><x:a xmlns:x=\"u\">Лист</x:a>"));
  XmlScanner s(doc, QStringLiteral("p.xml"));
  ASSERT_EQ(s.next(), Token::StartElement);
  // Names and text come out as UTF-8 whatever the encoding of the input, hence the plain literals
  // here and fromUtf8 below.
  EXPECT_EQ(s.localName(), "a");
  EXPECT_EQ(s.qualifiedName(), "x:a");
  ASSERT_EQ(s.next(), Token::Characters);
  EXPECT_EQ(QString::fromUtf8(s.text()), QStringLiteral("Лист"));
}

TEST(XlsxXmlScanner, MalformedDocumentsAreRefusedWithPartAndLine) {
  // The message is a fragment to be found in the description, not the whole of it. In the last
  // case two newlines come before the mismatched tag, so the line counted from 1 is 3.
  struct Case {
    const char* name;
    const char* xml;
    const char* message;
  } cases[] = {
      {"empty", "", "нет корневого элемента"},
      {"only a declaration", "<?xml version=\"1.0\"?>", "нет корневого элемента"},
      {"cut short", "<a><b>text", "документ оборван"},
      {"cut in a tag", "<a><b attr=\"x", "документ оборван"},
      {"mismatched", "<a><b></a></b>", "не соответствует"},
      {"extra end", "<a></a></b>", "лишний закрывающий тег"},
      {"second root", "<a/><b/>", "второй корневой элемент"},
      {"text outside", "<a/>junk", "текст вне корневого элемента"},
      {"unknown entity", "<a>&nbsp;</a>", "неизвестная ссылка"},
      {"bad character reference", "<a>&#0;</a>", "недопустимая ссылка на символ"},
      {"unquoted attribute", "<a x=1/>", "не в кавычках"},
      {"attribute without value", "<a x/>", "нет значения"},
      {"lt in attribute", "<a x=\"<\"/>", "знак \"<\""},
      {"bad name", "<1a/>", "недопустимое имя элемента"},
      {"doctype", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", "DOCTYPE"},
      {"other encoding", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a/>", "windows-1251"},
      {"line numbers", "<a>\n\n<b></c>", "строка 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XmlScanner s(QByteArray(c.xml), QStringLiteral("xl/worksheets/sheet1.xml"));
    try {
      tokens(s);
      // ADD_FAILURE does not leave the test, so one wrongly accepted document does not hide the
      // cases after it.
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.what();
      EXPECT_TRUE(e.description().contains(QStringLiteral("xl/worksheets/sheet1.xml"))) << e.what();
    }
  }
}

TEST(XlsxXmlReader, ChildrenTextAndTypedAttributes) {
  // The prefix of r:id is not declared in this document, yet attrNs("id") is expected to find the
  // attribute.
  XmlReader r(QByteArray("<root><skip><deep>x</deep></skip><n i=\"3.0\" d=\"1e-3\" b=\"true\" r:id=\"rId4\">"
                         "a<i>b</i>c</n><bad i=\"x\"/></root>"),
              QStringLiteral("p.xml"));
  r.expectRoot("root");
  ASSERT_TRUE(r.nextChild());
  EXPECT_TRUE(r.is("skip"));
  // Skipping consumes the element with everything inside it, so the following nextChild() lands on
  // the sibling <n> and not on <deep>.
  r.skip();
  ASSERT_TRUE(r.nextChild());
  // A whole number written as "3.0" is accepted as 3. Attributes are read before text(), which
  // moves the reader on.
  EXPECT_EQ(r.intAttr("i"), 3);
  EXPECT_DOUBLE_EQ(r.numberAttr("d", numbers::kTint, 0), 0.001);
  EXPECT_TRUE(r.boolAttr("b"));
  EXPECT_EQ(r.intAttr("missing", 7), 7);
  EXPECT_EQ(r.attrNs("id"), QStringLiteral("rId4"));
  // The text of nested elements is joined in order, "a" + "b" + "c", and the element is consumed,
  // so no skip() follows.
  EXPECT_EQ(r.text(), QStringLiteral("abc"));
  ASSERT_TRUE(r.nextChild());
  // The fallback serves a missing attribute only; one that is present but unreadable throws. The
  // reader still stands on <bad>, which skip() then passes.
  EXPECT_THROW(r.intAttr("i"), FormatError);
  r.skip();
  EXPECT_FALSE(r.nextChild());
  r.finish();
  XmlReader wrongRoot(QByteArray("<other/>"), QStringLiteral("p.xml"));
  EXPECT_THROW(wrongRoot.expectRoot("root"), FormatError);
}

TEST(XlsxXmlWriter, EscapesAndEmptyElements) {
  QByteArray out;
  {
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlWriter w(&buffer);
    w.start("a");
    // Tab and line ends must leave as character references here: written literally, a parser would
    // turn them into spaces.
    w.attr("x", QStringLiteral("\"<&>\t\n\r"));
    // The tag stays open for the attributes that follow, and "/>" is written once something else
    // comes.
    w.empty("e");
    w.attr("n", -12);
    w.attr("d", 0.1);
    // In text the quote and "\n" stay as they are, but "\r" becomes &#13;, since a parser would
    // read a literal one as "\n". The control character and the lone surrogate cannot stand in
    // XML, so each becomes U+FFFD.
    w.characters(QStringLiteral("<&>\"\r\n😀") + QChar(0x01) + QChar(0xD800));
    // Started and ended with nothing between, an element shrinks to <empty/>, the same form that
    // empty() gives.
    w.start("empty");
    w.end();
    w.end();
    w.flush();
  }
  EXPECT_EQ(QString::fromUtf8(out),
            QStringLiteral(
                "<a x=\"&quot;&lt;&amp;&gt;&#9;&#10;&#13;\"><e n=\"-12\" d=\"0.1\"/>&lt;&amp;&gt;\"&#13;\n😀"
                "\uFFFD\uFFFD<empty/></a>"));
}

TEST(XlsxXmlWriter, NumbersInTheirShortestForm) {
  // The text is the shortest that reads back as the same double: 0.1 needs one digit, 1.0 / 3
  // needs sixteen. Negative zero loses its sign.
  EXPECT_EQ(numberText(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(numberText(-0.0), QStringLiteral("0"));
  EXPECT_EQ(numberText(1e20), QStringLiteral("1e+20"));
  EXPECT_EQ(numberText(1.0 / 3), QStringLiteral("0.3333333333333333"));
  EXPECT_EQ(numberText(45322), QStringLiteral("45322"));
}

}  // namespace
