#pragma once

// Why the reader refused a setting file. Kept as a kind and its figures, not
// as a sentence: the refusal happens at start-up, before any translator is
// installed, and a window says it later in the language it shows.

#include <QCoreApplication>
#include <QString>

struct SettingFileRefusal {
    Q_DECLARE_TR_FUNCTIONS(SettingFileRefusal)

public:
    enum class EKind {
        TooLarge,             // figure: the file's size; bound: the most the reader takes
        NotRegular,           // a FIFO, a device, a folder, a socket
        Unreadable,           // a regular file that could not be opened or read
        EntityDeclared,       // the document type declares an entity
        TooDeep,              // bound: the deepest nesting the reader takes
        TooManyDeclarations,  // bound: the most declarations of a document type
        TooManyAttributes,    // bound: the most attributes of an element
        NotXml,               // detail: the parser's message; figure: line; bound: column
        StageOverfull,        // detail: the stage; bound: the most commands of a stage
    };

    EKind kind = EKind::Unreadable;
    qint64 figure = 0;
    qint64 bound = 0;
    QString detail;

    // The reason in the language of the translators installed now, such as
    // "stage Open holds more than 4096 commands".
    QString text() const;
};
