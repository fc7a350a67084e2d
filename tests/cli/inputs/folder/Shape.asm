IFNDEF _Shape_
_Shape_ equ 1
   CLASS Shape, Shap
   Shape ENDS
ENDIF
