#pragma once
// The columns ("rubriques") of a column-based import or export: how many,
// what each is called, which record property a column name stands for, and
// whether an export writes the column names first. The base answers from a
// record description; a column-choice dialog derives from it to answer from
// the user's choice (the flag of GetRubrique then tells whether a column
// is chosen).

class CPDataStructure;

class CPImExStructure {
public:
    // No description and no column.
    explicit CPImExStructure(bool exportColumnNames);
    // One column per property of the description (not owned).
    CPImExStructure(CPDataStructure* structure, bool exportColumnNames);
    CPImExStructure(CPDataStructure* structure, short columns, bool exportColumnNames);
    virtual ~CPImExStructure();

    virtual bool ExportColumnNames() const;
    virtual short GetNbOfRubriques() const;
    // Column n (1-based): the name of property n (the text is left alone
    // without a description); `selected` tells whether n is a column.
    virtual void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const;
    // The column of a property name (exact comparison); `selected` tells
    // whether that column (or *column as given when not found) is one.
    virtual bool GetRubrique(const unsigned char* name, unsigned int* column, bool* selected) const;

protected:
    CPDataStructure* Structure() const { return mStructure; }

private:
    CPDataStructure* mStructure;
    short mColumns;
    bool mExportColumnNames;
};
