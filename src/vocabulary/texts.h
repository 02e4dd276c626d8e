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
constexpr const char* videoLoadError = "Impossible de charger le fichier vid\xE9o.";
constexpr const char* leftoverSoundFile = "fobba.mp3";

// HeaderPanel.
constexpr const char* byLabelText = "Par :";
constexpr const char* saveButtonText = "Sauver";
constexpr const char* codeLabelText = " Code :";
constexpr const char* scoreFormat = " %d / %d";  // questions right, questions

// The question asked when the answers could not be written.
constexpr const char* saveFailedFormat =
    "Les r\xE9ponses n'ont pas pu \xEAtre enregistr\xE9" "es dans le fichier :\r\n%s\r\n\r\n"
    "Le dossier est peut-\xEAtre prot\xE9g\xE9 en \xE9" "criture, ou le fichier est ouvert dans un autre "
    "programme.";
constexpr const char* saveFailedOnCloseNote =
    "\r\n\r\nSi vous fermez sans enregistrer, les r\xE9ponses qui n'ont pas \xE9t\xE9 enregistr\xE9" "es "
    "seront perdues.";
constexpr const char* retrySaveText = "&R\xE9" "essayer";
constexpr const char* keepWindowOpenText = "&Garder la fen\xEAtre ouverte";
constexpr const char* closeWithoutSavingText = "Fermer &sans enregistrer";
constexpr const char* backToQuizText = "&Revenir au quiz";
