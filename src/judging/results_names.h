// The names of the results file in each place the player may keep it, and the
// name under which a run claims it. The folder a quiz runs from decides: on a
// pupil's own folder the file is "QUIZ.txt", as it always was; on a shared
// folder each Windows user has "QUIZ - USER.txt", so that a class sharing one
// quiz never shares answers. Names are UTF-16, of any characters.
#pragma once

#include <cstdint>
#include <string>

// The results name of a quiz file that the player was given: its name with
// its extension replaced by "txt" ("QUIZ.fobba" and "QUIZ.exe" keep
// "QUIZ.txt"); a name without one gains ".txt".
std::u16string resultsNameOfQuizFile(const std::u16string& fileName);

// "QUIZ - USER.txt" from "QUIZ.txt" (the name without its "txt" and the dot
// before it, then " - " and the user, then ".txt").
std::u16string pupilResultsName(const std::u16string& resultsName, const std::u16string& user);

// "QUIZ - USER (PC).txt": the name a run takes when its pupil's file is in use
// on another computer or in another session.
std::u16string otherComputerResultsName(const std::u16string& resultsName, const std::u16string& user,
                                        const std::u16string& computer);

// "QUIZ (2).txt", "QUIZ - USER (3).txt"...: a new file beside one that could not
// be read, so that it is never written over.
std::u16string copyResultsName(const std::u16string& resultsName, int copy);

// "QUIZ (a1b2c3).txt": the name under which a quiz keeps its answers in the
// pupil's Documents when its own folder cannot keep them. The first six hex
// digits of the quiz's identity tell apart two quizzes of the same file name
// (two quiz.exe opened from two CDs or archives), and a teacher can still read it.
std::u16string fallbackResultsName(const std::u16string& resultsName, const std::string& identity);

// Whether a file found in a place where this run's answers may have gone holds
// this pupil's answers of this quiz: the run's own file ("QUIZ - lea.txt"),
// one of its copies ("QUIZ - lea (2).txt"), or the name a run of the same
// pupil took while the file was in use elsewhere ("QUIZ - lea (PC-12).txt").
// Letters a-z match either case, as Windows matches file names.
bool isOwnAnswersName(const std::u16string& name, const std::u16string& ownName,
                      const std::u16string& programName, const std::u16string& user);

// The form of a full path that the W file functions take at any length
// ("\\?\C:\..." or "\\?\UNC\server\share\..."), once it is too long for
// the plain form (a folder of 248 characters and more cannot be made, a file
// of 260 cannot be opened); a shorter path or one in that form already stays
// as it is. shownPath gives the path as a person writes it.
std::u16string extendedLengthPath(const std::u16string& path);
std::u16string shownPath(const std::u16string& path);

// The hidden file a running player holds open, without sharing, beside its
// results file: another player finds it in use. It goes when its handle goes,
// so a crash leaves nothing that says "in use".
std::u16string lockFileName(const std::u16string& resultsName);

// A user's or computer's name as part of a file name: what a file name cannot
// hold (\ / : * ? " < > |, control characters, a trailing dot or space) becomes
// '_', and it is cut to 64 characters.
std::u16string fileNamePart(const std::u16string& text);

// Whether a path is a network path by its form: \\server\share\... or
// \\?\UNC\server\share\... (a drive letter says nothing: the system decides).
bool isUncPath(const std::u16string& path);

// Whether a folder name below the temporary folder is one that an archive
// program extracts a file into, and empties later: Explorer's "Temp1_x.zip",
// WinRAR's "Rar$EXa0.123", 7-Zip's "7zO1234".
bool isArchiveExtractionFolder(const std::u16string& folderName);

// The name under which a running player claims its results file in its
// session: made from the folder's identity (volume serial number and file
// index, the same whatever path leads there: drive letter, UNC path, 8.3
// name or letter case) and the file's name in capitals.
std::u16string instanceNameForFolder(uint32_t volumeSerial, uint64_t folderIndex, const std::u16string& upperName);
