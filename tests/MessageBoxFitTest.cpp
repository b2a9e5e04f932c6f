// The program's message boxes against the screen they open on: a message
// that fits shows whole; one too tall or too wide shows its beginning and
// keeps the whole text in the details; the box, its buttons and its opened
// details stay on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

#include "Watchdog.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace std::chrono_literals;

// What the box showed, on which screen, before and after its details were
// opened.
struct Seen {
  QRect screen, frame, frameWithDetails;
  std::vector<QRect> buttons;  // in screen co-ordinates
  QString text, details;
};

QAbstractButton* detailsButton(QMessageBox* box) {
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
    if (b->text().startsWith("Show Details")) return b;
  return nullptr;
}

// Runs `show` with the pointer on the screen at `where`, reads the box once
// it shows, opens its details and then presses the button `press`.
Seen watchBox(QPoint where, QMessageBox::StandardButton press, const std::function<void()>& show) {
  QCursor::setPos(where);
  Seen seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll.stop();
    seen.screen = box->screen()->availableGeometry();
    seen.frame = box->frameGeometry();
    seen.text = box->text();
    seen.details = box->detailedText();
    for (QAbstractButton* b : box->buttons()) seen.buttons.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
    if (QAbstractButton* more = detailsButton(box)) {
      more->click();
      QApplication::processEvents();
      seen.frameWithDetails = box->frameGeometry();
    }
    box->button(press)->click();
  });
  poll.start(10);
  watchdog::Watchdog guard("a message box", 60s, std::size_t{1} << 30);
  show();
  return seen;
}

struct FitCase {
  const char* name;
  std::string message;
  std::string shownStart;  // the shown text starts so
  bool whole;              // shown whole, without details
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

std::string manyLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

const FitCase kFits[] = {
    {"ShortMessageShowsWhole", "Cannot read /tmp/a.tex: Is a directory.\nSecond line", "Cannot read", true},
    {"TenThousandLines", manyLines(10000), "line 1\nline 2\n", false},
    {"OneUnbrokenLineOfAMillionLetters", std::string(1000000, 'w'), std::string(20, 'w'), false},
    {"ManyLinesOfTwoThousandCharacters", std::string(2000, 'x') + "\n" + std::string(2000, 'y') + "\n" + manyLines(50),
     std::string(20, 'x'), false},
};

class MessageBoxFit : public ::testing::TestWithParam<FitCase> {};

// On each of the test desktop's screens: the 1600 x 1200 main one and the
// 1024 x 768 one beside it.
TEST_P(MessageBoxFit, BoxAndButtonsStayOnTheScreenAndTheDetailsHoldTheWholeMessage) {
  const FitCase& c = GetParam();
  for (const QPoint where : {QPoint(800, 600), QPoint(2100, 400)}) {
    const Seen seen = watchBox(where, QMessageBox::Ok, [&] { platform::showMessageBox(c.message); });
    SCOPED_TRACE(std::to_string(seen.screen.width()) + "x" + std::to_string(seen.screen.height()));
    ASSERT_TRUE(seen.screen.contains(where));
    EXPECT_TRUE(seen.screen.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height();
    EXPECT_FALSE(seen.buttons.empty());
    for (const QRect& button : seen.buttons) EXPECT_TRUE(seen.screen.contains(button));
    EXPECT_TRUE(seen.text.toStdString().starts_with(c.shownStart)) << seen.text.left(400).toStdString();
    if (c.whole) {
      EXPECT_EQ(seen.text.toStdString(), c.message);
      EXPECT_TRUE(seen.details.isEmpty());
    } else {
      EXPECT_LT(seen.text.size(), 10000);
      EXPECT_TRUE(seen.text.endsWith(QStringLiteral("…"))) << seen.text.right(100).toStdString();
      EXPECT_TRUE(seen.details.toStdString() == c.message) << "details of " << seen.details.size() << " characters";
      EXPECT_TRUE(seen.screen.contains(seen.frameWithDetails))
          << seen.frameWithDetails.width() << "x" << seen.frameWithDetails.height();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageBoxFit, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The question before unsaved work is dropped fits the same way and still
// gives the answer pressed.
TEST(SaveQuestionFit, LongQuestionFitsAndGivesTheAnswer) {
  const std::string question = manyLines(5000) + "Save the changes?";
  platform::Interaction::SaveAnswer answer = platform::Interaction::SaveAnswer::Save;
  const Seen seen = watchBox(QPoint(2100, 400), QMessageBox::Discard,
                             [&] { answer = platform::askSaveBox(question); });
  EXPECT_TRUE(seen.screen.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height();
  for (const QRect& button : seen.buttons) EXPECT_TRUE(seen.screen.contains(button));
  EXPECT_TRUE(seen.details.toStdString() == question);
  EXPECT_EQ(answer, platform::Interaction::SaveAnswer::Discard);
}

}  // namespace
