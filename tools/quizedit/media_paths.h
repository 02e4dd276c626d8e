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
