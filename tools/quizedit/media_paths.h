// Media names as a source keeps them: relative to the source's folder when the
// file can be reached from it, so that a quiz folder moved or copied whole
// still builds; full otherwise (another drive).
#pragma once

#include <string>
#include <vector>

#include "edited_quiz.h"

// The name under which a source in folder refers to the file at path (both UTF-8,
// path full); path itself when folder is empty or no relative name exists.
std::string mediaNameFor(const std::string& path, const std::string& folder);

// A media name as Windows writes paths, for the teacher's eyes: "..\\Images\\a.jpg".
// The source keeps "/", which quizpack reads on every system.
std::string shownMediaName(const std::string& name);

// The full path of a media name written in a source of that folder.
std::string mediaPathOf(const std::string& name, const std::string& folder);

// Every media name of the quiz, written for a source in from, made right for
// a source in to (to empty: full paths, for a source in a temporary folder).
void moveMediaNames(EditedQuiz& quiz, const std::string& from, const std::string& to);

// The full paths of the quiz's media files (names written for a source in
// from) that a source in folder would reach only outside its own folder:
// another folder, "..", another drive. Each path once.
std::vector<std::string> mediaOutside(const EditedQuiz& quiz, const std::string& from, const std::string& folder);

// Copies those files into folder/subfolder, made if needed, and names the
// copies by their full paths (saving the source in folder makes them
// relative), so that the source and its media travel together. Two files of one name, or a file of that name already there with
// other bytes, give "name (2).ext": nothing is replaced. Returns false with
// the file that could not be copied; the quiz then names the copies made.
bool copyMediaBeside(EditedQuiz& quiz, const std::string& from, const std::string& folder,
                     const std::string& subfolder, std::string& failed);

// A media name's file alone, without its folders, as the list shows it:
// "IMG_20240512_1432.jpg" where the source says "photos/IMG_20240512_1432.jpg".
std::string mediaFileName(const std::string& name);

// File names (UTF-8) in the order a teacher reads them: letters of either
// case alike, runs of digits by their value (IMG_2 before IMG_10).
bool readsBefore(const std::string& a, const std::string& b);

// One question per photo (full paths, UTF-8), added at the end in name order,
// each with its picture named for a source in folder; a text quiz becomes a
// picture quiz. Returns the index of the first new question (-1 for none).
int addPhotoQuestions(EditedQuiz& quiz, std::vector<std::string> paths, const std::string& folder);

// The quiz's media names (for a source in folder) whose files are missing.
int missingMediaCount(const EditedQuiz& quiz, const std::string& folder);
// Each of them whose file's name is found in newFolder (full, UTF-8) now
// names that file. Returns how many were found.
int relinkMissingMedia(EditedQuiz& quiz, const std::string& folder, const std::string& newFolder);
