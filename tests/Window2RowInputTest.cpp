// What the user puts into a row's text through its widget: pastes by key and
// by middle click, whatever the clipboard holds, and line breaks typed or
// pasted into rows of CR LF and LF files, with the saved file's bytes
// compared after each.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <functional>

#include "Window2Fixture.h"
#include "platform/ui/WindowView.h"
#include "window/Window2.h"

namespace {

constexpr platform::Color kBlack{0x000000};
constexpr platform::Color kRed{0xFF0000};

struct PasteCase {
  const char* what;
  std::function<void()> offer;
  std::string row;  // the row's text after the paste
};

class RowInput : public Window2Fixture {
 protected:
  // Opens a.tex holding `file`, whose line 2 is the one row, and gives that
  // row's text the keyboard focus with the cursor at its start.
  QPlainTextEdit* openRow(const std::string& file, const std::string& line) {
    writeDoc("a.tex", file);
    Window2* w = open({"a.tex:2:" + line});
    w->Show();
    w->widget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->widget()));
    w->view()->focusControl(w->TextArea1(0));
    auto* e = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    EXPECT_NE(e, nullptr);
    return e;
  }
  void save() { window()->PushButton2()->push(); }
  void closeWindow() {
    window()->Close();
    messages.clear();
  }
  void checkPastes(const std::vector<PasteCase>& cases, const std::function<void(QPlainTextEdit*)>& paste);
};

// Data of no format is what the X server offers when no program owns the
// clipboard or the selection.
void offerNothing(QClipboard::Mode mode) { QGuiApplication::clipboard()->setMimeData(new QMimeData, mode); }

// Opens a row "foo one", offers what the case says, pastes by `paste` and
// checks the row, its colour and the bytes saved.
void RowInput::checkPastes(const std::vector<PasteCase>& cases, const std::function<void(QPlainTextEdit*)>& paste) {
  const std::string file = "\\documentclass\nfoo one\nend\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QPlainTextEdit* e = openRow(file, "foo one");
    ASSERT_NE(e, nullptr);
    c.offer();
    paste(e);
    EXPECT_EQ(rowText(0), c.row);
    EXPECT_EQ(rowColor(0), c.row == "foo one" ? kBlack : kRed);
    save();
    EXPECT_EQ(readDoc("a.tex"), "\\documentclass\n" + c.row + "\nend\n");
    EXPECT_EQ(rowColor(0), kBlack);
    closeWindow();
  }
}

TEST_F(RowInput, CtrlVPastesTextAndNothingOfAnEmptyClipboard) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  checkPastes(
      {
          {"clipboard cleared", [clipboard] { clipboard->clear(); }, "foo one"},
          {"clipboard that no program owns", [] { offerNothing(QClipboard::Clipboard); }, "foo one"},
          {"clipboard holding an empty text", [clipboard] { clipboard->setText(""); }, "foo one"},
          {"clipboard holding text", [clipboard] { clipboard->setText("new "); }, "new foo one"},
      },
      [](QPlainTextEdit* e) { QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); });
}

TEST_F(RowInput, MiddleClickPastesTheSelectionAndNothingWithoutOne) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) {
    // Qt's offscreen platform has no selection: the cases run again in a
    // test process of their own on an X server.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") FAIL() << "the xcb platform offers no selection";
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
      GTEST_SKIP() << "this platform has no selection to paste from, and xvfb-run is missing to start an X server";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString filter = QString("--gtest_filter=") + ::testing::UnitTest::GetInstance()->current_test_suite()->name() +
                           "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    child.start("xvfb-run", {"-a", QCoreApplication::applicationFilePath(), filter});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.constData();
    return;
  }
  checkPastes(
      {
          {"nothing selected anywhere", [clipboard] { clipboard->clear(QClipboard::Selection); }, "foo one"},
          {"selection that no program owns", [] { offerNothing(QClipboard::Selection); }, "foo one"},
          {"text selected", [clipboard] { clipboard->setText("new ", QClipboard::Selection); }, "new foo one"},
      },
      [](QPlainTextEdit* e) {
        QTest::mouseClick(e->viewport(), Qt::MiddleButton, {}, QPoint(1, e->fontMetrics().height() / 2));
      });
}

TEST_F(RowInput, LineBreaksTakeTheLineEndsOfTheRowsFile) {
  const auto keys = [](std::vector<Qt::Key> keys) {
    return [keys](QPlainTextEdit* e) {
      for (Qt::Key k : keys) QTest::keyClick(e, k);
    };
  };
  const auto paste = [](const char* text) {
    return [text](QPlainTextEdit* e) {
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    };
  };
  const struct {
    const char* what;
    bool crlf;  // the file's line ends
    std::function<void(QPlainTextEdit*)> act;  // with the cursor after "foo"
    std::string line;  // line 2 afterwards, "|" for each line end
  } cases[] = {
      {"CR LF file, Return typed", true, keys({Qt::Key_Return}), "foo| one"},
      {"CR LF file, two Returns typed", true, keys({Qt::Key_Return, Qt::Key_Return}), "foo|| one"},
      {"CR LF file, LF pasted", true, paste("x\ny"), "foox|y one"},
      {"CR LF file, CR LF pasted", true, paste("x\r\ny"), "foox|y one"},
      {"CR LF file, Return typed and taken back", true, keys({Qt::Key_Return, Qt::Key_Backspace}), "foo one"},
      {"LF file, Return typed", false, keys({Qt::Key_Return}), "foo| one"},
      {"LF file, CR LF pasted", false, paste("x\r\ny"), "foox|y one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string end = c.crlf ? "\r\n" : "\n";
    const std::string cr = c.crlf ? "\r" : "";
    const auto ends = [](std::string s, const std::string& by) {
      for (std::size_t at; (at = s.find('|')) != std::string::npos;) s.replace(at, 1, by);
      return s;
    };
    const std::string file = "\\documentclass" + end + "foo one" + end + "end" + end;
    QPlainTextEdit* e = openRow(file, "foo one" + cr);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 3; ++i) QTest::keyClick(e, Qt::Key_Right);
    c.act(e);
    const bool edited = c.line != "foo one";
    EXPECT_EQ(rowText(0), ends(c.line, end) + cr);
    EXPECT_EQ(rowColor(0), edited ? kRed : kBlack);
    save();
    EXPECT_EQ(readDoc("a.tex"), "\\documentclass" + end + ends(c.line, end) + end + "end" + end);
    // The row shows what was written, and is black.
    EXPECT_EQ(rowText(0), ends(c.line, end) + cr);
    EXPECT_EQ(e->toPlainText().toStdString(), ends(c.line, "\n"));
    EXPECT_EQ(rowColor(0), kBlack);
    closeWindow();
  }
}

}  // namespace
