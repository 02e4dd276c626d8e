// The player's own texts, in code page 1252 (accented letters as escapes).
#pragma once

#include "resources/version.h"

constexpr const char* mainWindowClass = "WindowsApp";
constexpr const char* versionText = "R\xE9" "alis\xE9 avec la version " FOBBA_VERSION_TEXT "  ";
constexpr const char* mainWindowError = "Erreur dans la cr\xE9" "ation de la fen\xEAtre principale";
constexpr const char* informationCaption = "Fobba information";
constexpr const char* fobbaCaption = "Fobba";
constexpr const char* quizTextError = "Erreur dans le d\xE9" "cryptage des reponses";
constexpr const char* codesTextError = "Erreur dans le d\xE9" "cryptage des codes";
constexpr const char* damagedPictureError =
    "Ce quiz est endommag\xE9 : certaines de ses images d\xE9passent la fin du programme et ne peuvent pas "
    "\xEAtre affich\xE9" "es. Le reste du quiz peut \xEAtre jou\xE9.";
constexpr const char* memoryError = "Impossible d'allouer la memoire";
constexpr const char* memoryErrorCaption = "information";
constexpr const char* playerMissingText =
    "Windows Media Player n'est pas install\xE9 sur cet ordinateur : les sons et les vid\xE9os de ce quiz "
    "s'ouvriront dans le programme que Windows choisit pour eux.\r\n\r\n"
    "Pour l'ajouter : dans les Param\xE8tres de Windows, ouvrez \xAB Fonctionnalit\xE9s facultatives \xBB, "
    "choisissez \xAB Ajouter une fonctionnalit\xE9 \xBB et installez \xAB Windows Media Player Legacy \xBB "
    "(Lecteur Windows Media h\xE9rit\xE9). Sur une \xE9" "dition N de Windows, installez d'abord le "
    "\xAB Media Feature Pack \xBB de Microsoft.";
constexpr const char* mediaCaption = "Information";
constexpr const char* soundLoadError = "Impossible de charger le fichier audio.";
// The program Windows plays sounds and videos with is forbidden by a rule of the school's IT.
constexpr const char* mediaBlockedByPolicyText =
    "Windows a refus\xE9 de lancer le programme qui lit les sons et les vid\xE9os : une r\xE8gle de "
    "l'\xE9tablissement (strat\xE9gie de groupe AppLocker, restriction logicielle ou contr\xF4le des "
    "applications) l'interdit.\r\n\r\nDemandez au responsable informatique d'autoriser le lecteur "
    "multim\xE9" "dia de Windows (une r\xE8gle d'\xE9" "diteur pour Microsoft Windows), ou d'installer le "
    "Lecteur Windows Media h\xE9rit\xE9, avec lequel le quiz lit lui-m\xEAme ses sons et ses vid\xE9os.";
constexpr const char* videoLoadError = "Impossible de charger le fichier vid\xE9o.";
constexpr const wchar_t* leftoverSoundFile = L"fobba.mp3";

// A quiz given to the player (fobba.exe PATH) that cannot be played. %s is the
// file's full path.
constexpr const char* quizFileUnreadableFormat =
    "Le fichier de quiz :\r\n%s\r\nne peut pas \xEAtre ouvert : il n'existe pas ou plus, il est ouvert dans un "
    "autre programme, ou vous n'avez pas le droit de le lire.";
constexpr const char* quizFileUnknownFormat =
    "Ce fichier n'est pas un quiz Fobba :\r\n%s\r\n\r\nFobba ouvre les fichiers de quiz (.fobba) et les quiz "
    "(.exe) faits avec Fobba.";
constexpr const char* quizFileDamagedFormat =
    "Le fichier de quiz :\r\n%s\r\nest ab\xEEm\xE9 ou incomplet (un t\xE9l\xE9" "chargement ou une copie "
    "interrompus ?) et ne peut pas \xEAtre jou\xE9.\r\n\r\nCopiez-le ou t\xE9l\xE9" "chargez-le \xE0 nouveau.";
constexpr const char* quizFileNewerFormat =
    "Le fichier de quiz :\r\n%s\r\na \xE9t\xE9 fait par une version plus r\xE9" "cente de Fobba et ne peut pas "
    "\xEAtre jou\xE9 par celle-ci.\r\n\r\nDemandez que la derni\xE8re version de Fobba soit install\xE9" "e sur cet "
    "ordinateur.";

// HeaderPanel.
constexpr const char* byLabelText = "Par :";
constexpr const char* saveButtonText = "Sauver";
constexpr const char* codeLabelText = " Code :";
constexpr const char* scoreFormat = " %d / %d";  // questions right, questions

// The question asked when the answers could not be written.
constexpr const char* saveFailedFormat =
    "Les r\xE9ponses n'ont pas pu \xEAtre enregistr\xE9" "es dans le fichier :\r\n%s\r\n\r\n";
// What follows it: the cause Windows gave.
constexpr const char* saveFailedInUseCause = "Le fichier est ouvert dans un autre programme.";
constexpr const char* saveFailedFolderCause =
    "Le dossier est prot\xE9g\xE9 : vous n'avez pas le droit d'y \xE9" "crire.";
constexpr const char* saveFailedWriteProtectedCause =
    "La cl\xE9 USB, la carte ou le disque est prot\xE9g\xE9 en \xE9" "criture.";
constexpr const char* saveFailedDiskFullCause = "Le disque est plein.";
constexpr const char* saveFailedFolderMissingCause =
    "Le dossier n'est plus l\xE0 : la cl\xE9 USB a peut-\xEAtre \xE9t\xE9 retir\xE9" "e.";
constexpr const char* saveFailedNetworkGoneCause =
    "Le dossier r\xE9seau ne r\xE9pond plus : la connexion au r\xE9seau a peut-\xEAtre \xE9t\xE9 perdue.";
constexpr const char* saveFailedOtherCause = "Windows a refus\xE9 l'\xE9" "criture du fichier.";
constexpr const char* saveFailedOnCloseNote =
    "\r\n\r\nSi vous fermez sans enregistrer, les r\xE9ponses qui n'ont pas \xE9t\xE9 enregistr\xE9" "es "
    "seront perdues.";
constexpr const char* retrySaveText = "&R\xE9" "essayer";
constexpr const char* keepWindowOpenText = "&Garder la fen\xEAtre ouverte";
constexpr const char* closeWithoutSavingText = "Fermer &sans enregistrer";
constexpr const char* backToQuizText = "&Revenir au quiz";
// Saving in the pupil's Documents instead (a USB key pulled, a full disk),
// and what the person is told once the answers are there.
constexpr const char* saveElsewhereText = "Enregistrer &ailleurs\x85";
constexpr const char* savedElsewhereFormat =
    "Vos r\xE9ponses ont \xE9t\xE9 enregistr\xE9" "es dans :\r\n%s\r\n\r\n"
    "Elles y seront enregistr\xE9" "es jusqu'\xE0 la fermeture du quiz, qui les reprendra \xE0 son prochain "
    "lancement.";

// Where the answers are kept, told once at start. Each %s is a file's full path.
constexpr const char* answersInUseFormat =
    "Le fichier des r\xE9ponses :\r\n%s\r\nest d\xE9j\xE0 ouvert par ce quiz, sur un autre ordinateur ou dans une "
    "autre session.\r\n\r\nVos r\xE9ponses seront enregistr\xE9" "es dans :\r\n%s";
// Said with it: a lock of a PC that was just closed, or that crashed, goes
// within seconds or minutes.
constexpr const char* answersInUseRetryNote =
    "\r\n\r\nSi ce quiz vient d'\xEAtre ferm\xE9 sur l'autre ordinateur, r\xE9" "essayez dans un moment.";
// The cause comes between the two: the one Windows gave, as the save question
// says it, or a quiz opened from a compressed file.
constexpr const char* answersElsewhereIntro = "Le dossier du quiz ne peut pas garder vos r\xE9ponses.\r\n";
constexpr const char* answersFromArchiveCause =
    "Le quiz a \xE9t\xE9 ouvert depuis un fichier compress\xE9 : pour que vos r\xE9ponses restent \xE0 c\xF4t\xE9 "
    "de lui, extrayez d'abord tous ses fichiers.";
constexpr const char* answersElsewhereFormat = "\r\n\r\nVos r\xE9ponses seront enregistr\xE9" "es dans :\r\n%s";
// A file of the answers' name that cannot be an answers file of this quiz.
constexpr const char* answersNotAnswersFileFormat =
    "Le fichier :\r\n%s\r\nporte le nom des r\xE9ponses de ce quiz mais n'en contient pas : il ne sera pas "
    "modifi\xE9.\r\n\r\nVos r\xE9ponses seront enregistr\xE9" "es dans :\r\n%s";
// The newest answers were found elsewhere than in the file this run writes.
constexpr const char* answersTakenFromFormat =
    "Vos r\xE9ponses les plus r\xE9" "centes \xE9taient dans le fichier :\r\n%s\r\n\r\n"
    "Elles sont reprises, et seront d\xE9sormais enregistr\xE9" "es dans :\r\n%s";
// The earlier answers exist but cannot be read: they are never written over.
constexpr const char* answersUnreadableFormat =
    "Les r\xE9ponses enregistr\xE9" "es dans le fichier :\r\n%s\r\nne peuvent pas \xEAtre lues : le fichier est "
    "peut-\xEAtre ouvert dans un autre programme, ou vous n'avez pas le droit de le lire.\r\n\r\n"
    "R\xE9" "essayez, ou continuez : ce fichier ne sera pas modifi\xE9, et vos r\xE9ponses seront enregistr\xE9" "es "
    "dans :\r\n%s";
constexpr const char* continueText = "&Continuer";
// The header's red line while the answers are not being saved.
constexpr const char* notSavedFolderText =
    "R\xE9ponses non enregistr\xE9" "es : le dossier ne peut pas \xEAtre modifi\xE9.";
constexpr const char* notSavedInUseText =
    "R\xE9ponses non enregistr\xE9" "es : le fichier est ouvert dans un autre programme.";
constexpr const char* notSavedWriteProtectedText =
    "R\xE9ponses non enregistr\xE9" "es : le disque est prot\xE9g\xE9 en \xE9" "criture.";
constexpr const char* notSavedDiskFullText = "R\xE9ponses non enregistr\xE9" "es : le disque est plein.";
constexpr const char* notSavedFolderMissingText =
    "R\xE9ponses non enregistr\xE9" "es : le dossier n'est plus l\xE0 (cl\xE9 USB retir\xE9" "e ?).";
constexpr const char* notSavedNetworkGoneText =
    "R\xE9ponses non enregistr\xE9" "es : le dossier r\xE9seau ne r\xE9pond plus.";
constexpr const char* notSavedOtherText =
    "R\xE9ponses non enregistr\xE9" "es : Windows refuse l'\xE9" "criture du fichier.";
// What Windows shows while the answers keep the session from ending.
constexpr const char* endSessionBlockedText = "Les r\xE9ponses du quiz n'ont pas pu \xEAtre enregistr\xE9" "es.";
