#pragma once
// The numbers of the commands the application container answers, as its
// menus and toolbars send them.

inline constexpr unsigned long kORVNewGroupeCommand = 1024;
inline constexpr unsigned long kORVOpenGroupeCommand = 1025;
inline constexpr unsigned long kORVPlacementsEmpruntsCommand = 1026;
inline constexpr unsigned long kORVMakeNewComptesCommand = 1030;
inline constexpr unsigned long kORVNewPlacementCommand = 1031;
inline constexpr unsigned long kORVNewEmpruntCommand = 1032;
inline constexpr unsigned long kORVCloseAllComptesCommand = 1035;
inline constexpr unsigned long kORVImportNewComptesCommand = 1036;
inline constexpr unsigned long kORVLoadLastGroupeCommand = 2900;
inline constexpr unsigned long kORVLoadUserGroupeCommand = 2901;
inline constexpr unsigned long kORVLoadFirstSampleCommand = 2902;
inline constexpr unsigned long kORVLoadSecondSampleCommand = 2903;
inline constexpr unsigned long kORVImmobilierProjetCommand = 8100;
inline constexpr unsigned long kORVImmobilierAchatCommand = 8101;
inline constexpr unsigned long kORVImmobilierPretTauxZeroCommand = 8102;
inline constexpr unsigned long kORVImmobilierFraisNotaireCommand = 8103;
inline constexpr unsigned long kORVImmobilierRevalorisationCommand = 8104;
inline constexpr unsigned long kORVEmpruntMensualiteCommand = 8200;
inline constexpr unsigned long kORVEmpruntCapaciteCommand = 8201;
inline constexpr unsigned long kORVEmpruntAmortissementCommand = 8202;
inline constexpr unsigned long kORVEmpruntTauxEndettementCommand = 8203;
inline constexpr unsigned long kORVEmpruntRenegociationCreditCommand = 8204;
inline constexpr unsigned long kORVEmpruntRemboursementAnticipeCommand = 8205;
inline constexpr unsigned long kORVEmpruntModificationMensualitesCommand = 8206;
inline constexpr unsigned long kORVEuroConverterCommand = 9301;
inline constexpr unsigned long kORVCalculatorCommand = 9302;
inline constexpr unsigned long kORVPreferencesShowCommand = 9310;
inline constexpr unsigned long kORVNewMainWindowCommand = 9391;
inline constexpr unsigned long kORVFirstSilentHelpCommand = 9600;
inline constexpr unsigned long kORVSecondSilentHelpCommand = 9601;
inline constexpr unsigned long kORVManuelPDFCommand = 9602;
inline constexpr unsigned long kORVManuelHTMLCommand = 9603;
inline constexpr unsigned long kORVModelsDocPDFCommand = 9605;
inline constexpr unsigned long kORVOpSpecialsDocPDFCommand = 9606;
inline constexpr unsigned long kORVLaunchCalculatorCommand = 9800;
inline constexpr unsigned long kORVCheckVersionCommand = 9901;
inline constexpr unsigned long kORVSupportInfosCommand = 9903;
