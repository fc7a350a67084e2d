IFNDEF _Poinsettia_
_Poinsettia_ equ 1
   CLASS Poinsettia, Poin
      CMETHOD destructor    ; MUST BE THE FIRST, OR OBJECTS.INC WILL FAIL
   Poinsettia ENDS
ENDIF
