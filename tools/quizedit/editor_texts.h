// The editor's own words, in French, as UTF-16 literals.
#pragma once

namespace texts {

constexpr const wchar_t* appName = L"\u00C9diteur de quiz Fobba";
constexpr const wchar_t* untitled = L"Nouveau quiz";
// showTitle puts this before the name while isModified() holds, so its trailing space is part of
// the caption: "* Nouveau quiz", then the editor's name.
constexpr const wchar_t* modifiedMark = L"* ";

constexpr const wchar_t* layouts[] = {L"texte", L"images", L"son", L"vid\u00E9o"};
// Index 0 holds "1" and index 1 holds "2": a position is one less than the count it shows.
constexpr const wchar_t* answerCounts[] = {L"1", L"2"};
// The modes stand in the same order as their explanations in hintNotes, so one index fits both
// arrays. A mode added or moved here needs its note added or moved to the same position.
constexpr const wchar_t* hintModes[] = {L"aucun", L"image", L"texte", L"les deux", L"tous \u00E0 la fin"};

// What each hint mode does, in the line under the list of modes.
constexpr const wchar_t* hintNotes[] = {
    L"Aucun : une bonne r\u00E9ponse ne fait que colorer sa case en vert.",
    L"Image : une bonne r\u00E9ponse remplace l\u2019image de la question par son image-r\u00E9ponse.",
    L"Texte : une bonne r\u00E9ponse fait appara\u00EEtre le texte d\u2019indice (ce n\u2019est pas une aide "
    L"avant de r\u00E9pondre).",
    L"Les deux : une bonne r\u00E9ponse montre le texte d\u2019indice et remplace l\u2019image par "
    L"l\u2019image-r\u00E9ponse.",
    L"Tous \u00E0 la fin : les textes d\u2019indice apparaissent tous quand toutes les r\u00E9ponses sont "
    L"bonnes."};
// What the box "Accents facultatifs" does, in the line under it, unticked and ticked.
constexpr const wchar_t* accentsNotes[] = {
    L"Les accents comptent, comme dans une dict\u00E9" L"e : \u00AB geneve \u00BB est \u00E0 une lettre de "
    L"\u00AB Gen\u00E8ve \u00BB, \u00AB oeil \u00BB \u00E0 deux de \u00AB \u0153il \u00BB.",
    L"\u00E9, \u00E8, \u00EA, \u00EB valent e, \u00E0 et \u00E2 a, \u00E7 c, \u0153 oe, \u00E6 ae\u2026 : "
    L"\u00AB geneve \u00BB est juste pour \u00AB Gen\u00E8ve \u00BB, \u00AB oeil \u00BB pour \u00AB \u0153il \u00BB."};
// Before the warning of a second answer, in the line under the answer.
constexpr const wchar_t* answer2Warning = L"R\u00E9ponse 2 : ";
// Under the question's field, in a grid layout, where the pupils see only the picture or player.
constexpr const wchar_t* questionNoteGrid = L"Les \u00E9l\u00E8ves ne la voient pas : ils lisent l\u2019accroche.";
// The & makes the next letter the label's mnemonic. questionLabelGrid marks the same letter, so
// the shortcut stays the same whichever of the two labels is shown.
constexpr const wchar_t* questionLabelText = L"Q&uestion :";
constexpr const wchar_t* questionLabelGrid = L"Q&uestion (pour vous) :";
// A code belongs to a score: the code of question n shows at n right answers.
constexpr const wchar_t* codeLabel = L"C&ode :";
// The singular needs its own text, since French writes "1 bonne réponse" but "2 bonnes réponses".
// Its number is part of the literal, so there is no argument to format.
constexpr const wchar_t* codeLabelOne = L"C&ode \u00E0 1 bonne r\u00E9ponse :";
// Takes one int, the score: 3 gives "Code à 3 bonnes réponses :". The mnemonic is the same letter
// as in the other two code labels.
constexpr const wchar_t* codeLabelMany = L"C&ode \u00E0 %d bonnes r\u00E9ponses :";

constexpr const wchar_t* previewLabel = L"Aper\u00E7u, \u00E0 la taille du quiz :";
constexpr const wchar_t* previewAnswerLabel = L"Aper\u00E7u de l\u2019image-r\u00E9ponse :";
// The line beside "Probl\u00E8mes" while the media worker reads files.
constexpr const wchar_t* building = L"Cr\u00E9ation du quiz : %d / %d questions\u2026";
// Takes the same two ints as the text for an ordinary build, in the same order: the questions
// done, then their total.
constexpr const wchar_t* buildingTrial = L"Pr\u00E9paration de l\u2019essai : %d / %d questions\u2026";
// Says two things at once: the file was understood in its old encoding, and saving will change
// that encoding to UTF-8.
constexpr const wchar_t* readAsWindows1252 =
    L"Ce fichier est en Windows-1252 (\u00AB ANSI \u00BB du Bloc-notes) : il est lu tel quel, et Enregistrer "
    L"l\u2019\u00E9crira en UTF-8.";
constexpr const wchar_t* trialOpened = L"Essai ouvert.";
// For a trial started again without a new build, which is possible while the quiz still matches
// editor.triedStamp.
constexpr const wchar_t* trialOpenedAgain = L"Essai ouvert (le quiz n\u2019a pas chang\u00E9 depuis le dernier essai).";
// Formats only the count. The colon and space at the end lead into a description of the problems.
constexpr const wchar_t* trialWithProblems = L"Essai ouvert avec %d probl\u00E8me(s), qui s\u2019y verront : ";
// After a missing file was found in another folder.
constexpr const wchar_t* otherMissing =
    L"%d autre(s) fichier(s) du quiz sont introuvables. Les chercher dans le dossier \u00AB %ls \u00BB ?";
// The arguments go count first, then folder. %ls means a wide string in narrow and wide formatting
// functions alike, whereas the meaning of %s depends on the function in Microsoft's library.
constexpr const wchar_t* relinked = L"%d fichier(s) retrouv\u00E9(s) dans \u00AB %ls \u00BB.";
// The int is what remains to be prepared, so the number goes down as the work advances.
constexpr const wchar_t* preparingMedia = L"Pr\u00E9paration des images, sons et vid\u00E9os : encore %d\u2026";

constexpr const wchar_t* columnNumber = L"N\u00B0";
constexpr const wchar_t* columnQuestion = L"Question";
constexpr const wchar_t* columnAnswer = L"R\u00E9ponse";
// The heading speaks of a score because the code in row 3 shows at 3 right answers, whichever
// questions they were, and not when question 3 is answered.
constexpr const wchar_t* columnCode = L"Code au score N\u00B0";
constexpr const wchar_t* columnMedia = L"M\u00E9dia";

// Field names in the problems list, indexed by Field.
constexpr const wchar_t* fieldNames[] = {
    L"titre", L"auteur", L"accroche", L"disposition", L"r\u00E9ponses par question", L"colonne 1", L"colonne 2",
    L"indices", L"couleur de fond", L"majuscules accentu\u00E9es", L"accents facultatifs", L"apostrophes",
    L"orthographes accept\u00E9es", L"questions", L"question", L"r\u00E9ponse", L"r\u00E9ponse 2", L"indice", L"code",
    L"image, son ou vid\u00E9o", L"image-r\u00E9ponse"};
// The place named for a problem that belongs to the quiz as a whole and so has no question number;
// questionPlace serves the others.
constexpr const wchar_t* headerPlace = L"En-t\u00EAte";
constexpr const wchar_t* warningMark = L"attention : ";
// The trailing space separates the word from the number that comes after it.
constexpr const wchar_t* questionPlace = L"Question ";
// Kept apart from noProblem because an empty list proves nothing while files are still being
// checked: a problem may yet turn up.
constexpr const wchar_t* checkingMedia = L"Les images, sons et vid\u00E9os sont en cours de v\u00E9rification\u2026";
constexpr const wchar_t* noProblem = L"Aucun probl\u00E8me : le quiz peut \u00EAtre cr\u00E9\u00E9.";

// The file dialogs read a filter as pairs, a label then its patterns, each ended by a NUL, and
// stop at an empty string. The last \0 written here ends the last pattern, and the literal's own
// terminator supplies the empty string. Pass it on as a pointer: copied as an ordinary C string it
// would end after the first label. dialogFor leaves nFilterIndex at 0, so the first pair, with all
// three extensions, is the one preselected.
constexpr const wchar_t* quizFilter = L"Quiz (*.quiz, *.exe, *.fobba)\0*.quiz;*.exe;*.fobba\0Source de quiz (*.quiz)\0*.quiz\0"
                                      L"Quiz cr\u00E9\u00E9 (*.exe, *.fobba)\0*.exe;*.fobba\0";
constexpr const wchar_t* sourceFilter = L"Source de quiz (*.quiz)\0*.quiz\0";
constexpr const wchar_t* programFilter = L"Quiz (*.exe)\0*.exe\0";
constexpr const wchar_t* pageFilter = L"Page web (*.html)\0*.html\0";
constexpr const wchar_t* packageFilter = L"Paquetage SCORM pour la plateforme (*.zip)\0*.zip\0";
constexpr const wchar_t* quizFileFilter = L"Fichier de quiz (*.fobba)\0*.fobba\0";
// The second pair lets the user pick a table whose name does not end in .csv.
constexpr const wchar_t* tableFilter = L"Tableur enregistr\u00E9 en CSV (*.csv)\0*.csv\0Tous les fichiers\0*.*\0";
// The patterns also accept .jpeg, which the label leaves out.
constexpr const wchar_t* pictureFilter = L"Images (*.jpg, *.png, *.gif, *.bmp)\0*.jpg;*.jpeg;*.png;*.gif;*.bmp\0";
constexpr const wchar_t* soundFilter = L"Sons (*.mp3)\0*.mp3\0";
constexpr const wchar_t* videoFilter = L"Vid\u00E9os (*.avi;*.mp4)\0*.avi;*.mp4\0";
constexpr const wchar_t* chooseDumpFolder =
    L"Choisissez le dossier o\u00F9 ranger la source du quiz et ses images, sons ou vid\u00E9os :";

constexpr const wchar_t* keepChanges = L"Enregistrer les modifications du quiz ?";
// The reason Windows lists while the editor holds the end of the session back.
constexpr const wchar_t* sessionBlocked = L"Quiz non enregistr\u00E9";
constexpr const wchar_t* recoveryName = L" (copie de secours).quiz";  // after the source's name
// Ends with a newline so that the copy's name can stand on a line of its own, before
// recoveredReopen closes the message with its question.
constexpr const wchar_t* recoveredQuestion =
    L"Windows a ferm\u00E9 la session alors qu\u2019un quiz n\u2019\u00E9tait pas enregistr\u00E9. "
    L"Une copie de secours en a \u00E9t\u00E9 gard\u00E9e :\n";
// The text promises that No deletes the copy, so it must change together with what the program
// does on that answer.
constexpr const wchar_t* recoveredReopen = L"\n\nRouvrir ce quiz ? (Non supprime la copie de secours.)";
// As with the other texts ending in a colon and a newline, this is the head of a message: the file
// or the reason goes on the line below.
constexpr const wchar_t* cannotRead = L"Ce fichier ne peut pas \u00EAtre lu :\n";
constexpr const wchar_t* cannotOpenSource = L"Ce fichier n\u2019est pas une source de quiz lisible :\n";
constexpr const wchar_t* cannotOpenProgram = L"Ce quiz ne peut pas \u00EAtre ouvert :\n";
constexpr const wchar_t* cannotImport = L"Ce tableur ne peut pas devenir un quiz :\n";
// Asked once per import whose table has hints: what its "Indice" column means.
constexpr const wchar_t* hintColumnQuestion =
    L"Que contient la colonne \u00AB Indice \u00BB du tableur ?\n\n"
    L"Oui : une aide donn\u00E9e AVANT de r\u00E9pondre. Elle s\u2019ajoute au texte de la question, entre "
    L"parenth\u00E8ses (quiz texte).\n"
    L"Non : un indice montr\u00E9 APR\u00C8S une bonne r\u00E9ponse. Il demande la disposition images.";
constexpr const wchar_t* pastedName = L"questions coll\u00E9es";
constexpr const wchar_t* addPastedOrNewQuiz =
    L"Ajouter les questions coll\u00E9es au quiz ouvert ?\n\n"
    L"Oui : elles s\u2019ajoutent \u00E0 la fin ; le titre, l\u2019auteur, l\u2019accroche et la disposition du quiz "
    L"restent les siens.\nNon : elles commencent un nouveau quiz.";
constexpr const wchar_t* nothingToPaste =
    L"Le presse-papiers ne contient pas de texte. Copiez des lignes d\u2019un tableur ou d\u2019un document "
    L"(une question par ligne, sa r\u00E9ponse apr\u00E8s une tabulation ou un point-virgule), puis collez-les.";
// Differs from addPastedOrNewQuiz only in naming the spreadsheet as the source of the questions.
// Both explain the Yes and No buttons of a message box, so the meaning of an answer cannot be
// swapped in the code without rewriting both texts.
constexpr const wchar_t* addOrNewQuiz =
    L"Ajouter les questions du tableur au quiz ouvert ?\n\n"
    L"Oui : elles s\u2019ajoutent \u00E0 la fin ; le titre, l\u2019auteur, l\u2019accroche et la disposition du quiz "
    L"restent les siens.\nNon : elles commencent un nouveau quiz.";
constexpr const wchar_t* importNotes = L"Le tableur est import\u00E9. \u00C0 savoir :\n";
constexpr const wchar_t* cannotSave = L"Le quiz ne peut pas \u00EAtre enregistr\u00E9 ici :\n";
// Stops at the colon without a newline, so each file name added after it has to bring its own line
// break. replaceQuestion then ends the message.
constexpr const wchar_t* replaceFiles =
    L"Ce dossier contient d\u00E9j\u00E0 des fichiers de ces noms, que ceux du quiz remplaceraient :";
constexpr const wchar_t* replaceQuestion = L"\n\nLes remplacer ?";
// Added to the name "Rome", this gives "Rome - médias".
constexpr const wchar_t* mediaFolderSuffix = L" - m\u00E9dias";
// The folder's name goes between this text, which ends on an opening guillemet, and
// copyMediaReason, which begins with the closing one. The spaces inside the guillemets belong to
// the two texts.
constexpr const wchar_t* copyMediaQuestion =
    L"Des images, sons ou vid\u00E9os de ce quiz sont rang\u00E9s ailleurs que dans le dossier de la source.\n\n"
    L"Les copier dans le dossier \u00AB ";
constexpr const wchar_t* copyMediaReason =
    L" \u00BB, \u00E0 c\u00F4t\u00E9 de la source, pour que le quiz et ses fichiers voyagent ensemble ?\n";
constexpr const wchar_t* cannotCopyMedia = L"Ce fichier n\u2019a pas pu \u00EAtre copi\u00E9 ; le quiz garde son nom d\u2019origine :\n";
constexpr const wchar_t* problemsRemain =
    L"Le quiz a encore des probl\u00E8mes (voir la liste Probl\u00E8mes) : corrigez-les avant de le cr\u00E9er.";
constexpr const wchar_t* buildFailed = L"Le quiz n\u2019a pas pu \u00EAtre cr\u00E9\u00E9 :\n";
// For a worker stopped by something other than a failure of quizpack's, the case
// BuildOutcome::unexpected records. The detail follows on the last line, which is why this text
// ends in a space and not a newline.
constexpr const wchar_t* buildStopped =
    L"Le quiz n\u2019a pas pu \u00EAtre cr\u00E9\u00E9 : une erreur inattendue a arr\u00EAt\u00E9 la cr\u00E9ation "
    L"(la m\u00E9moire manque peut-\u00EAtre). Le quiz ouvert reste l\u00E0 : enregistrez-le avant tout.\n"
    L"D\u00E9tail : ";
constexpr const wchar_t* created = L"Le quiz est cr\u00E9\u00E9 :\n";
constexpr const wchar_t* cannotStart = L"Le quiz d\u2019essai ne d\u00E9marre pas :\n";
// Windows refused to start the player: a rule of the school's IT (AppLocker,
// Software Restriction Policies, Application Control) forbids it.
constexpr const wchar_t* blockedByPolicy =
    L"Windows a refus\u00E9 de lancer le lecteur de quiz : une r\u00E8gle de l\u2019\u00E9tablissement (strat\u00E9gie "
    L"de groupe AppLocker, restriction logicielle ou contr\u00F4le des applications) l\u2019interdit :\n";
// Begins with a blank line because it comes after blockedByPolicy and the name of the program that
// was refused.
constexpr const wchar_t* blockedByPolicyAdvice =
    L"\n\nDemandez au responsable informatique d\u2019installer Fobba avec fobba.msi (dans Program Files, que les "
    L"r\u00E8gles par d\u00E9faut d\u2019AppLocker autorisent), ou d\u2019ajouter une r\u00E8gle qui autorise ce "
    L"programme : une r\u00E8gle d\u2019\u00E9diteur pour le lecteur sign\u00E9, ou une r\u00E8gle de chemin pour son "
    L"dossier.";
constexpr const wchar_t* notAMediaFile =
    L"Seuls un son MP3 (.mp3) ou une vid\u00E9o AVI ou MP4 (.avi, .mp4) se lisent ici ; ce fichier n\u2019en est pas "
    L"un :\n";
constexpr const wchar_t* cannotPlay = L"Ce fichier ne peut pas \u00EAtre lu par Windows :\n";
constexpr const wchar_t* pageMissing =
    L"La page fobba-web.html doit se trouver \u00E0 c\u00F4t\u00E9 de l\u2019\u00E9diteur :\n";
// The player's file name is written into the sentence, so renaming that file means changing this
// text too.
constexpr const wchar_t* playerMissing = L"Le lecteur fobba.exe doit se trouver \u00E0 c\u00F4t\u00E9 de l\u2019\u00E9diteur :\n";
// editorProc puts this before the what() text of a standard exception, on a line of its own thanks
// to the newline, and shows it alone for any other exception.
constexpr const wchar_t* unexpected = L"L\u2019\u00E9diteur n\u2019a pas pu faire ce qui \u00E9tait demand\u00E9.\n";

}  // namespace texts
