/*
 * Keeps the quiz's questions in a doubly linked list and sets the values that hold before a quiz
 * text is read. The list owns its items: appending allocates them and the destructor deletes them.
 */
#include "quiz/quiz_content.h"

#include <cstring>

void copyText(char* target, const char* source) {
  size_t length = std::strlen(source);
  // The last byte is kept for the terminator, so a longer source is cut.
  if (length > textSize - 1) length = textSize - 1;
  std::memcpy(target, source, length);
  target[length] = '\0';
}

QuizContent::QuizContent()
    : mediaKind(0),
      title("nom du fobba"),
      author(" createur"),
      headline(""),
      answerLabel1(""),
      answerLabel2(""),
      questionCount(2),
      answersPerQuestion(1),
      codes(),
      codesLoaded(false),
      hintMode(0),
      hintRevealed(0),
      backgroundRed(90),
      backgroundBlue(150),
      backgroundGreen(95),
      accentedCapitals(false),
      optionalAccents(false),
      alikeApostrophes(false),
      spellingSeparator('\0'),
      firstItem(nullptr),
      lastItem(nullptr) {}

QuizContent::~QuizContent() {
  QuizItem* item = firstItem;
  while (item != nullptr) {
    // The link must be read before the item holding it is deleted.
    QuizItem* next = item->next;
    delete item;
    item = next;
  }
  firstItem = nullptr;
  lastItem = nullptr;
}

void appendItem(QuizContent& quiz, const char* answer1, const char* answer2, const char* question) {
  QuizItem* item = new QuizItem();  // value-initialised: every byte zero
  copyText(item->answer1, answer1);
  copyText(item->answer2, answer2);
  copyText(item->question, question);
  item->previous = quiz.lastItem;
  // In an empty list both ends are null, and the new item becomes first and last at once.
  if (quiz.lastItem != nullptr) quiz.lastItem->next = item;
  if (quiz.firstItem == nullptr) quiz.firstItem = item;
  quiz.lastItem = item;
}

QuizItem* itemAt(const QuizContent& quiz, int index) {
  QuizItem* item = quiz.firstItem;
  // An index of 0 or below takes no step and gives the first item, so callers check the lower
  // bound themselves.
  for (int i = 0; i < index && item != nullptr; ++i) item = item->next;
  return item;
}

void settleAnswersPerQuestion(QuizContent& quiz) {
  if (quiz.answersPerQuestion != 2 || mediaKindOf(quiz.mediaKind) == MediaKind::text) quiz.answersPerQuestion = 1;
}
