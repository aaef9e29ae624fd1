/*
 * Builds the labels, fields and layouts of the command panels. A panel first gets its content
 * widget, then a grid on it, then labels and line edits as children. Qt parent ownership frees
 * them, apart from validators that setPattern replaces and deletes itself.
 */
#include "cmdpanelui.h"

#include "fieldstyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegExpValidator>
#include <QVBoxLayout>

namespace CmdPanelUi {

QLabel *label(QWidget *parent, const QString &text)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QStringLiteral("DescLabel"));
    result->setAccessibleName(accessibleNameOf(text));
    return result;
}

QString accessibleNameOf(const QString &labelText)
{
    // "Memory ID: " becomes "Memory ID:" and then "Memory ID". The second trim serves translations
    // with a blank before the colon: "Adresse : " ends as "Adresse".
    QString name = labelText.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

QLineEdit *lineEdit(QWidget *parent, const QString &objectName, const QString &accessibleName,
                    const QString &placeholder, const QString &pattern)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    edit->setPlaceholderText(placeholder);
    setPlaceholderColour(edit);
    setPattern(edit, pattern);
    return edit;
}

void setPattern(QLineEdit *edit, const QString &pattern)
{
    // The old validator is fetched before the swap because setValidator does not delete it; as a
    // child of the field it would otherwise pile up with each change. Deleting a null pointer does
    // nothing.
    const QValidator *old = edit->validator();
    edit->setValidator(pattern.isEmpty()
                           ? nullptr
                           : new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), edit));
    delete old;
}

// Call this once per panel: a widget can hold just one layout, and this one becomes the panel's.
QWidget *contentWidget(QWidget *panel)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *content = new QWidget(panel);
    content->setObjectName(QStringLiteral("ContentWidget"));
    layout->addWidget(content);
    return content;
}

QGridLayout *grid(QWidget *contentWidget)
{
    auto *layout = new QGridLayout(contentWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(10);
    return layout;
}

}  // namespace CmdPanelUi
