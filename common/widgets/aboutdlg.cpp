/*
 * Builds a fixed-size dialog in the constructor and refills its translated texts whenever the
 * language changes. The widgets must exist before the signals are connected and the texts set,
 * since both steps use their pointers. Presses on the version button run through a timed counter
 * that can end in a signal, while OK closes the dialog.
 */
#include "aboutdlg.h"

#include "stylesheet.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kVersion = QStringLiteral("0.6.0");
constexpr int kLogoHeight = 150;

// Labels made here share one object name, so a single style rule can match them; the accessible
// name tells them apart.
QLabel *descLabel(QWidget *parent, const QString &accessibleName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("DescLabel"));
    label->setAccessibleName(accessibleName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

AboutDlg::AboutDlg(const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("AboutDlg"));
    initUi();
    connectSignals();
    retranslateUi();
    loadQss();
    // Clears only the context help button and keeps the other window flags as they were.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(450, 500);
}

void AboutDlg::setClockForTests(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void AboutDlg::slotVersionBtnPressed()
{
    const qint64 now = m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
    const qint64 gap = now - m_lastPressMs;
    // Each press, quick or slow, becomes the new reference, so the gap is measured between
    // neighbours and not from the first press.
    m_lastPressMs = now;
    if (gap <= QuickPressMs) {
        // Presses at 10000, 10400 and 10900 ms have gaps of 400 and 500, both quick, so the count
        // reaches 3 and the signal goes out. The count is not reset then: a fourth quick press
        // emits again, and only a longer gap starts over at 1.
        ++m_pressCount;
        if (m_pressCount > 2)
            emit signalVersionBtnClicked();
    } else {
        m_pressCount = 1;
    }
}

void AboutDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void AboutDlg::initUi()
{
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(20, 20, 20, 20);
    // With no default spacing, the gaps come from the addSpacing() calls, so each pair of rows can
    // have its own distance.
    m_mainLayout->setSpacing(0);

    m_logoLabel = new QLabel(this);
    m_logoLabel->setObjectName(QStringLiteral("LogoLabel"));
    m_logoLabel->setAccessibleName(QStringLiteral("Logo"));
    // Scaling to a height keeps the proportions: a 600 by 300 image becomes 300 by 150. An image
    // that cannot be loaded stays null, and the label's width is then left free.
    const QPixmap logo =
        QPixmap(QStringLiteral(":/img/logo")).scaledToHeight(kLogoHeight, Qt::SmoothTransformation);
    m_logoLabel->setPixmap(logo);
    m_logoLabel->setScaledContents(true);
    m_logoLabel->setFixedHeight(kLogoHeight);
    // Scaled contents stretch the logo to the label: keep the label as wide
    // as the logo so it is not distorted.
    if (!logo.isNull())
        m_logoLabel->setFixedWidth(logo.width());
    m_mainLayout->addWidget(m_logoLabel, 0, Qt::AlignHCenter);
    m_mainLayout->addSpacing(20);

    m_titleLabel = descLabel(this, QStringLiteral("Product title"));
    // The title and the version are set only here, so they stay the same when the language
    // changes.
    m_titleLabel->setText(m_title);
    m_mainLayout->addWidget(m_titleLabel);
    m_mainLayout->addSpacing(5);

    m_versionButton = new QToolButton(this);
    m_versionButton->setObjectName(QStringLiteral("VersionButton"));
    m_versionButton->setAccessibleName(QStringLiteral("Version"));
    m_versionButton->setText(kVersion);
    m_mainLayout->addWidget(m_versionButton, 0, Qt::AlignHCenter);
    m_mainLayout->addSpacing(15);

    // Created without text, like the labels below it; retranslateUi() fills them in.
    m_purposeLabel = descLabel(this, QStringLiteral("Purpose"));
    m_mainLayout->addWidget(m_purposeLabel);
    m_mainLayout->addSpacing(15);
    m_copyrightLabel = descLabel(this, QStringLiteral("Copyright"));
    m_mainLayout->addWidget(m_copyrightLabel);
    m_mainLayout->addSpacing(20);
    m_toolkitLabel = descLabel(this, QStringLiteral("Credits"));
    m_mainLayout->addWidget(m_toolkitLabel);
    m_mainLayout->addSpacing(5);
    m_archiverLabel = descLabel(this, QStringLiteral("Archiver credit"));
    m_mainLayout->addWidget(m_archiverLabel);

    // The stretch takes the spare height and pushes the button row to the bottom; the spacing
    // after it keeps at least 10 pixels between them.
    m_mainLayout->addStretch();
    m_mainLayout->addSpacing(10);

    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    // This stretch and the one after the button share the free width equally, which centres the
    // button.
    buttonLayout->addStretch();
    m_okButton = new QToolButton(this);
    m_okButton->setObjectName(QStringLiteral("OkButton"));
    m_okButton->setAccessibleName(QStringLiteral("OK"));
    buttonLayout->addWidget(m_okButton);
    buttonLayout->addStretch();
    m_mainLayout->addLayout(buttonLayout);
}

void AboutDlg::connectSignals()
{
    // pressed fires as the button goes down, so how long it is held does not affect the timing of
    // the count.
    connect(m_versionButton, &QToolButton::pressed, this, &AboutDlg::slotVersionBtnPressed);
    connect(m_okButton, &QToolButton::clicked, this, &AboutDlg::close);
}

// Runs from the constructor and on each LanguageChange. A translated text set elsewhere would keep
// its old language after a switch.
void AboutDlg::retranslateUi()
{
    setWindowTitle(tr("About"));
    m_purposeLabel->setText(tr("Programs KVN microcontrollers through their boot ROM over UART and USB-HID."));
    m_copyrightLabel->setText(tr("Copyright (C) Korvane. All rights reserved."));
    // qVersion() names the Qt library loaded at run time, which may differ from the one compiled
    // against.
    m_toolkitLabel->setText(tr("Built with Qt %1 and OpenSSL.").arg(QLatin1String(qVersion())));
    m_archiverLabel->setText(tr("Archives and packages are made with 7-Zip."));
    m_okButton->setText(tr("OK"));
}

void AboutDlg::loadQss()
{
    StyleSheet::apply(this, QStringLiteral(":/qss/fileeditdlg.qss"));
}
