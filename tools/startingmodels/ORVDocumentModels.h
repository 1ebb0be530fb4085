#pragma once
// The starting models of the business documents: one document description
// each for quotes ("Devis/Devis.txt"), delivery notes ("Bons de livraison/
// Bon de livraison.txt") and invoices ("Factures/Facture.txt"), Mac Roman
// text as the document maker reads it, drawing the seller, the customer, the
// document's number and dates, its lines 22 to a page and, under the last
// page's lines, its totals (with the franchise mention when they carry no
// VAT); each an A4 page with its margins inside.

#include <filesystem>

// Writes them under `models` (the program's models folder), each folder
// made afresh; throws std::runtime_error when a file cannot be written.
void WriteDocumentModels(const std::filesystem::path& models);
