// The results file's names in each place a class may run a quiz from, and the
// name a running player claims its file under.
#include <gtest/gtest.h>

#include <string>

#include "judging/results_names.h"

namespace {

std::string ascii(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(ResultsNames, EachPupilAndEachCopyHasItsOwnName) {
  EXPECT_EQ(ascii(pupilResultsName(u"capitales.txt", u"lea")), "capitales - lea.txt");
  EXPECT_EQ(ascii(pupilResultsName(u"QUIZ.txt", u"Eleve 3")), "QUIZ - Eleve 3.txt");
  EXPECT_EQ(ascii(pupilResultsName(u"quiztxt", u"x")), "quiz - x.txt") << "a program name without a dot";
  EXPECT_EQ(ascii(otherComputerResultsName(u"QUIZ.txt", u"eleve", u"PC-12")), "QUIZ - eleve (PC-12).txt");
  EXPECT_EQ(ascii(copyResultsName(u"QUIZ.txt", 2)), "QUIZ (2).txt");
  EXPECT_EQ(ascii(copyResultsName(u"QUIZ - lea.txt", 12)), "QUIZ - lea (12).txt");
  EXPECT_EQ(ascii(lockFileName(u"QUIZ - lea.txt")), "QUIZ - lea.txt.lock");
  // Any character a user name may hold stays as it is.
  EXPECT_EQ(pupilResultsName(u"Q.txt", u"\u0395\u03BB\u03AD\u03BD\u03B7"), u"Q - \u0395\u03BB\u03AD\u03BD\u03B7.txt");
}

TEST(ResultsNames, AQuizFileGivenToThePlayerKeepsItsNameWithTxt) {
  const struct {
    std::u16string quiz;
    std::string results;
  } cases[] = {
      {u"capitales.fobba", "capitales.txt"}, {u"CAPITALES.FOBBA", "CAPITALES.txt"},
      {u"capitales.exe", "capitales.txt"},   {u"le quiz.v2.fobba", "le quiz.v2.txt"},
      {u"capitales", "capitales.txt"},       {u".fobba", ".fobba.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ascii(resultsNameOfQuizFile(c.quiz)), c.results) << ascii(c.quiz);
  // Its pupils on a share each have their own, as with a quiz program.
  EXPECT_EQ(ascii(pupilResultsName(resultsNameOfQuizFile(u"capitales.fobba"), u"lea")), "capitales - lea.txt");
}

TEST(ResultsNames, WhatAFileNameCannotHoldIsReplaced) {
  const struct {
    std::u16string given;
    std::string part;
  } cases[] = {
      {u"DOMAINE\\lea", "DOMAINE_lea"}, {u"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {u"point.", "point_"},           {u"espaces  ", "espaces__"},
      {u"", "_"},                      {std::u16string(u"tab\there", 8), "tab_here"},
      {std::u16string(100, u'x'), std::string(64, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(ascii(fileNamePart(c.given)), c.part);
  }
}

TEST(ResultsNames, NetworkPathsByTheirForm) {
  EXPECT_TRUE(isUncPath(u"\\\\serveur\\classe"));
  EXPECT_TRUE(isUncPath(u"\\\\?\\UNC\\serveur\\classe"));
  EXPECT_TRUE(isUncPath(u"\\\\?\\unc\\serveur\\classe"));
  EXPECT_FALSE(isUncPath(u"\\\\?\\C:\\classe"));
  EXPECT_FALSE(isUncPath(u"\\\\.\\C:\\classe"));
  EXPECT_FALSE(isUncPath(u"C:\\classe"));
  EXPECT_FALSE(isUncPath(u"\\classe"));
}

TEST(ResultsNames, ArchiveProgramsExtractionFolders) {
  EXPECT_TRUE(isArchiveExtractionFolder(u"Temp1_capitales.zip"));
  EXPECT_TRUE(isArchiveExtractionFolder(u"temp2_QUIZ.ZIP"));
  EXPECT_TRUE(isArchiveExtractionFolder(u"Rar$EXa1234.5678"));
  EXPECT_TRUE(isArchiveExtractionFolder(u"7zO12345678"));
  EXPECT_FALSE(isArchiveExtractionFolder(u"fobba-essai-12-1"));
  EXPECT_FALSE(isArchiveExtractionFolder(u"capitales.zip"));
}

// Two quizzes of one file name, each kept in Documents: one file each, whose
// name a teacher still reads as the quiz's.
TEST(ResultsNames, TheFallbackFileIsNamedAfterTheQuizAndItsIdentity) {
  EXPECT_EQ(ascii(fallbackResultsName(u"QUIZ.txt", "a1b2c3d4e5f60718")), "QUIZ (a1b2c3).txt");
  EXPECT_NE(fallbackResultsName(u"quiz.txt", "a1b2c3d4e5f60718"), fallbackResultsName(u"quiz.txt", "0f0e0d0c0b0a0908"));
}

// The places where this pupil's answers of this quiz may have gone, and the
// files beside them that are someone else's.
TEST(ResultsNames, AFileHoldsThisPupilsAnswersByItsName) {
  const struct {
    const char16_t* name;
    bool own;
  } shared[] = {
      {u"QUIZ - lea.txt", true},          {u"quiz - LEA.TXT", true},         {u"QUIZ - lea (2).txt", true},
      {u"QUIZ - lea (PC-12).txt", true},  {u"QUIZ - lea (PC-12) (3).txt", true},
      {u"QUIZ - leah.txt", false},        {u"QUIZ - tom.txt", false},        {u"QUIZ - tom (PC-12).txt", false},
      {u"QUIZ.txt", false},               {u"QUIZ (2).txt", false},          {u"QUIZ - lea ().txt", false},
      {u"QUIZ - lea (a) (b) (c).txt", false}, {u"AUTRE - lea.txt", false},
  };
  for (const auto& c : shared) {
    SCOPED_TRACE(ascii(c.name));
    EXPECT_EQ(isOwnAnswersName(c.name, u"QUIZ - lea.txt", u"QUIZ.txt", u"lea"), c.own);
  }
  // On a pupil's own folder: the plain name, its copies, and the pupil's name
  // taken while the file was in use, but not another pupil's.
  const struct {
    const char16_t* name;
    bool own;
  } personal[] = {
      {u"QUIZ.txt", true},  {u"QUIZ (2).txt", true},          {u"QUIZ - lea (PC-12).txt", true},
      {u"QUIZ - tom (PC-12).txt", false}, {u"QUIZ2.txt", false}, {u"QUIZ.txt.lock", false},
  };
  for (const auto& c : personal) {
    SCOPED_TRACE(ascii(c.name));
    EXPECT_EQ(isOwnAnswersName(c.name, u"QUIZ.txt", u"QUIZ.txt", u"lea"), c.own);
  }
}

TEST(ResultsNames, ALongPathTakesTheFormForAnyLength) {
  const std::u16string deep = u"\\" + std::u16string(300, u'd');
  const std::u16string local = u"C:" + deep;
  EXPECT_EQ(extendedLengthPath(u"C:\\quiz\\QUIZ.txt"), u"C:\\quiz\\QUIZ.txt");
  EXPECT_EQ(extendedLengthPath(local), u"\\\\?\\" + local);
  EXPECT_EQ(extendedLengthPath(u"\\\\serveur" + deep), u"\\\\?\\UNC\\serveur" + deep);
  EXPECT_EQ(extendedLengthPath(u"\\\\?\\" + local), u"\\\\?\\" + local);
  for (const std::u16string& path : {local, u"\\\\serveur" + deep, std::u16string(u"C:\\q.txt")})
    EXPECT_EQ(shownPath(extendedLengthPath(path)), path);
}

TEST(ResultsNames, OneClaimPerFolderAndFile) {
  const std::u16string name = instanceNameForFolder(0x1234ABCD, 0x0001000000000005ull, u"QUIZ.TXT");
  EXPECT_EQ(ascii(name).rfind("Local\\fobba-1234abcd-0001000000000005-", 0), 0u) << ascii(name);
  EXPECT_EQ(name, instanceNameForFolder(0x1234ABCD, 0x0001000000000005ull, u"QUIZ.TXT"));
  EXPECT_NE(name, instanceNameForFolder(0x1234ABCD, 0x0001000000000005ull, u"QUIZ - LEA.TXT"));
  EXPECT_NE(name, instanceNameForFolder(0x1234ABCD, 0x0001000000000006ull, u"QUIZ.TXT"));
  EXPECT_NE(name, instanceNameForFolder(0x1234ABCE, 0x0001000000000005ull, u"QUIZ.TXT"));
  EXPECT_EQ(name.find(u'\\', 6), std::u16string::npos) << "no backslash after the namespace";
}

}  // namespace
